// Linked into every test executable: before any test runs, pins SDL to its
// headless drivers and the software renderer (pictures are then identical
// run to run), unless the caller chose otherwise.
#include <cstdlib>

namespace {

struct HeadlessDefaults {
    HeadlessDefaults() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    }
};

const HeadlessDefaults headlessDefaults;

} // namespace
