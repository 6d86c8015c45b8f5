/*
 * Builds the character sprite sheet by painting each figure on its own F-by-F canvas and copying
 * it into an 8-by-4 grid. A Look holds a figure's colours, accessories and proportions, and a Pose
 * holds knee, foot, elbow and hand positions plus a vertical bob. person() combines the two in a
 * fixed order: back limbs, torso, head, hat, then the front arm, followed by rimLight and an ink
 * outline. robot() draws the mechanical enemy at fixed coordinates. sheet() gives each character a
 * row, with the era choosing the left or right half of it, and shifts the robot frames two pixels
 * left.
 */
#include "tools/assetgen/CharacterArt.hpp"

#include <cmath>
#include <cstdint>

#include "tools/assetgen/Color.hpp"
#include "tools/assetgen/Palette.hpp"

namespace assetgen {

namespace {

// Side of every frame canvas and the spacing of cells on the sheet.
constexpr int F = CharacterArt::kFrame;

enum class Hat { None, Cap, Fedora };

// How a person looks: colours and accessories.
struct Look {
    // Straight ARGB colours; a zero tie means no tie, as tested in person().
    std::uint32_t skin, hair, coat, shirt, tie, pants, shoes;
    // Read only by the hat branches, so they matter only when hatKind is not None.
    std::uint32_t hat = 0, hatBand = 0;
    Hat hatKind = Hat::None;
    // Optional parts drawn by person(): skirt, lens overlay, dark bar, held box at the front hand,
    // two gold chest pixels.
    bool longCoat = false, glasses = false, sunglasses = false, device = false, badge = false;
    std::uint32_t deviceBody = 0, deviceGlow = 0, ink = 0;
    // Body proportions: head centre, shoulders, hips (y), half width of the torso.
    double headY = 14, shoulderY = 21, hipY = 34, half = 5.5, headR = 5.2;
    // Centre line of the body: the middle of the model's hit box (player 24.5, guards 22.5).
    double centreX = 24;
};

// Joint positions of one pose, relative to the body's centre line x = 24.
struct Limb { double kx, ky, fx, fy; };
// x values are offsets from the centre line, which person() adds; y values are frame rows.
// person() adds bob to every y except the leg foot rows, so feet stay on the floor while the body
// rises.
struct Pose {
    Limb backLeg, frontLeg;   // knee and foot
    Limb backArm, frontArm;   // elbow and hand
    double bob = 0;           // body raised (negative) or lowered
};

// Stamps discs along the segment, two per pixel of length, with at least one step: a length of 5
// gives steps 10 and 11 discs at t = 0, 0.1 … 1. A zero-length limb still draws a single round
// blob.
void limb(Canvas& c, double ax, double ay, double bx, double by, double r, std::uint32_t col) {
    const double len = std::hypot(bx - ax, by - ay);
    const int steps = std::max(1, int(len * 2));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        c.disc(ax + (bx - ax) * t, ay + (by - ay) * t, r, col);
    }
}

// Back legs are darkened to 72%. The shin stops 1.5 rows above the foot so the shoe block covers
// the ankle.
void leg(Canvas& c, const Look& L, double hipX, double hipY, const Limb& l, bool back) {
    const double k = back ? 0.72 : 1.0;
    const std::uint32_t pants = Color::shade(L.pants, k), shoes = Color::shade(L.shoes, k);
    limb(c, hipX, hipY, l.kx, l.ky, 1.9, pants);
    limb(c, l.kx, l.ky, l.fx, l.fy - 1.5, 1.8, pants);
    // Shoe pointing right.
    c.fill(int(l.fx - 2), int(l.fy - 2), 6, 3, shoes);
    // The shoe spans fx-2 to fx+3, so this overwrite with transparent cuts its top toe corner.
    c.set(int(l.fx + 3), int(l.fy - 2), 0);
    // The highlight is 5 wide, one short of the shoe, so it leaves the cut corner transparent.
    c.fill(int(l.fx - 2), int(l.fy - 2), 5, 1, Color::shade(shoes, 1.4));
}

void arm(Canvas& c, const Look& L, double sx, double sy, const Limb& a, bool back) {
    const double k = back ? 0.72 : 1.0;
    const std::uint32_t sleeve = Color::shade(L.coat, k);
    limb(c, sx, sy, a.kx, a.ky, 1.7, sleeve);
    limb(c, a.kx, a.ky, a.fx, a.fy, 1.5, sleeve);
    c.disc(a.fx + 0.5, a.fy + 0.5, 1.6, Color::shade(L.skin, k));
}

// Lightens the top edge of the figure (pixels with nothing above them), as if
// lit from the ceiling, so dark clothes still read against dark walls.
void rimLight(Canvas& c) {
    // Row 0 is never lit because it has nothing above it. shade keeps alpha, so brightening a row
    // does not change the alpha tests for the row below. make clamps bright channels at 255.
    for (int y = F - 1; y > 0; --y)
        for (int x = 0; x < F; ++x)
            if (Color::alpha(c.get(x, y)) == 255 && Color::alpha(c.get(x, y - 1)) == 0)
                c.set(x, y, Color::shade(c.get(x, y), 1.3));
}

// Painting order sets what overlaps what: each later part covers the earlier ones. The canvas
// starts transparent, which outline and rimLight rely on.
Canvas person(const Look& L, const Pose& P) {
    Canvas c(F, F);
    // A negative bob raises the body: a bob of -2 moves shoulders, hips and head up two rows.
    const double cx = L.centreX, dy = P.bob;
    const double sy = L.shoulderY + dy, hy = L.hipY + dy;
    // Back limbs first.
    arm(c, L, cx - 2, sy + 1, {P.backArm.kx + cx, P.backArm.ky + dy, P.backArm.fx + cx, P.backArm.fy + dy}, true);
    // Hips sit 1.5 pixels either side of the centre line. Both legs are drawn before the torso so
    // it hides their tops.
    leg(c, L, cx - 1.5, hy, {P.backLeg.kx + cx, P.backLeg.ky + dy, P.backLeg.fx + cx, P.backLeg.fy}, true);
    leg(c, L, cx + 1.5, hy, {P.frontLeg.kx + cx, P.frontLeg.ky + dy, P.frontLeg.fx + cx, P.frontLeg.fy}, false);
    // Torso: a rounded block, the coat's skirt flaring below the hips when long.
    c.roundRect(int(cx - L.half), int(sy - 1), int(L.half * 2 + 1), int(hy - sy + 3), 2, L.coat);
    // The skirt is a trapezoid 6 rows deep that widens 1.5 pixels per side. A dark seam runs down
    // it one pixel ahead of the centre.
    if (L.longCoat) {
        c.polygon({cx - L.half, hy, cx + L.half + 1, hy, cx + L.half + 2.5, hy + 6, cx - L.half - 1.5, hy + 6},
                  L.coat);
        c.vline(int(cx + 1), int(hy), int(hy + 5), Color::shade(L.coat, 0.7));
    }
    // Shading on the back side, light on the front edge.
    c.vline(int(cx - L.half), int(sy), int(hy + (L.longCoat ? 5 : 1)), Color::shade(L.coat, 0.75));
    // Light strip on the front (right) edge of the torso, matching the dark one on the back.
    c.vline(int(cx + L.half - 1), int(sy + 1), int(hy), Color::shade(L.coat, 1.18));
    // Open collar: a V of shirt with the tie down its middle.
    c.polygon({cx - 1.5, sy - 1, cx + 5, sy - 1, cx + 2, sy + 6}, L.shirt);
    // A two-pixel-wide tie: its top row sits at the collar and five rows follow below it.
    if (L.tie) {
        c.fill(int(cx + 1), int(sy - 1), 2, 1, L.tie);
        c.fill(int(cx + 1), int(sy), 2, 5, L.tie);
    }
    // Lapel edge along the left side of the shirt V.
    c.line(int(cx - 2), int(sy - 1), int(cx + 1), int(sy + 6), Color::shade(L.coat, 0.7));
    // Dark belt row just above the hips.
    c.fill(int(cx - L.half + 1), int(hy - 1), int(L.half * 2 - 1), 1, Color::shade(L.coat, 0.6));
    // The badge sits right of the tie on the chest.
    if (L.badge) { c.set(int(cx + 3), int(sy + 4), Color::rgb(0xF2D060)); c.set(int(cx + 4), int(sy + 4), Color::rgb(0xF2D060)); }
    // Neck and head.
    const double hx = cx + 1, hcy = L.headY + dy;
    // The neck is drawn first so the head covers its top. The head centre is one pixel ahead of
    // the body because figures face right.
    c.fill(int(hx - 1), int(hcy + L.headR - 1), 3, 3, Color::shade(L.skin, 0.8));
    c.ellipse(hx, hcy, L.headR, L.headR + 0.4, L.skin);
    // Hair on the back and top of the head.
    c.ellipse(hx - 1.2, hcy - 1.6, L.headR - 0.2, L.headR - 1.2, L.hair);
    // The hair ellipse is shifted back and up, and a 3-by-5 block fills the back of the head down
    // to the ear.
    c.fill(int(hx - L.headR), int(hcy - 1), 3, 5, L.hair);
    // Face: ear, eye, mouth.
    c.set(int(hx - 1), int(hcy + 1), Color::shade(L.skin, 0.75));
    c.set(int(hx + 3), int(hcy), L.ink);
    c.set(int(hx + 3), int(hcy + 3), Color::shade(L.skin, 0.7));
    c.set(int(hx + 4), int(hcy + 3), Color::shade(L.skin, 0.7));
    if (L.glasses) {
        // fill overwrites, so the lens pixels replace the skin with alpha 200 and remove the eye.
        // The eye is therefore painted again, and an ink arm runs back to the ear.
        c.fill(int(hx + 1), int(hcy - 1), 4, 3, Color::rgb(0x9FE8FF, 200));
        c.set(int(hx + 3), int(hcy), L.ink);
        c.hline(int(hx - 1), int(hx + 1), int(hcy - 1), L.ink);
    }
    // A 5-by-2 ink bar with one grey glint pixel.
    if (L.sunglasses) { c.fill(int(hx + 1), int(hcy - 1), 5, 2, L.ink); c.set(int(hx + 4), int(hcy - 1), Color::rgb(0x8090A0)); }
    switch (L.hatKind) {
    case Hat::Cap:
        // Cap: a dome over the head, a band across the brow, a darker peak reaching 7 pixels
        // forward, and a small band-coloured patch on top.
        c.ellipse(hx, hcy - 3.2, L.headR + 0.3, 2.6, L.hat);
        c.fill(int(hx - L.headR), int(hcy - 3), int(L.headR * 2 + 1), 2, L.hat);
        c.fill(int(hx + 1), int(hcy - 2), 7, 2, Color::shade(L.hat, 0.6));
        c.fill(int(hx - 1), int(hcy - 5), 3, 2, L.hatBand);
        break;
    case Hat::Fedora:
        // Fedora: the brim runs 2 pixels behind the head and 4 past its front. A rounded crown
        // sits above it, with a band row just over the brim.
        c.fill(int(hx - L.headR - 2), int(hcy - 2), int(L.headR * 2 + 6), 2, L.hat);
        c.roundRect(int(hx - L.headR + 0.5), int(hcy - 7), int(L.headR * 2), 6, 2, L.hat);
        c.fill(int(hx - L.headR + 1), int(hcy - 3), int(L.headR * 2 - 1), 1, L.hatBand);
        break;
    case Hat::None: break;
    }
    // Front arm over everything, holding the device.
    const Limb fa{P.frontArm.kx + cx, P.frontArm.ky + dy, P.frontArm.fx + cx, P.frontArm.fy + dy};
    // The device is drawn before the front arm so the hand covers its near edge. The upper antenna
    // pixel is set with alpha 140 and replaces what was there.
    if (L.device) {
        c.fill(int(fa.fx), int(fa.fy - 3), 6, 5, L.deviceBody);
        c.fill(int(fa.fx + 1), int(fa.fy - 2), 3, 2, L.deviceGlow);
        c.set(int(fa.fx + 5), int(fa.fy - 4), L.deviceGlow);
        c.set(int(fa.fx + 5), int(fa.fy - 5), Color::withAlpha(L.deviceGlow, 140));
    }
    arm(c, L, cx + 2, sy + 1, fa, false);
    // rimLight runs before outline. If it ran after, the ink pixels on the top edge would have
    // transparency above them and would be brightened.
    rimLight(c);
    // Outline everything in ink.
    c.outline(0, 0, F, F, L.ink);
    return c;
}

// The four poses: idle, run (stride), run (passing), jump.
Pose pose(int n, double hipY) {
    // Row 49 is the bottom row of a 50-pixel frame, so planted feet stand on it. Joint rows are
    // measured from hipY: for the scientist (hipY 34), the idle knees land on row 41.
    const double foot = 49;
    Pose p;
    switch (n) {
    case 0:
        // Idle: legs straight down, back hand hanging, front hand raised to hold the device.
        p.backLeg = {-2, hipY + 7, -2, foot}; p.frontLeg = {2, hipY + 7, 2, foot};
        p.backArm = {-3, hipY - 7, -2, hipY - 2}; p.frontArm = {3, hipY - 7, 6, hipY - 6};
        break;
    case 1:
        // Stride: the back foot trails 9 pixels behind and 3 rows up, and the front foot lands
        // ahead.
        p.backLeg = {-5, hipY + 6, -9, foot - 3}; p.frontLeg = {5, hipY + 5, 7, foot};
        p.backArm = {-5, hipY - 8, -6, hipY - 4}; p.frontArm = {4, hipY - 6, 7, hipY - 7};
        p.bob = 0;
        break;
    case 2:
        // Passing: the front foot is lifted 5 rows and the body rises one row.
        p.backLeg = {0, hipY + 7, -1, foot}; p.frontLeg = {5, hipY + 4, 3, foot - 5};
        p.backArm = {-2, hipY - 7, 0, hipY - 3}; p.frontArm = {3, hipY - 7, 6, hipY - 6};
        p.bob = -1;
        break;
    default:
        // Any n other than 0 to 2 gives the jump: both feet leave the floor, the back arm is flung
        // up and the body rises two rows.
        p.backLeg = {-3, hipY + 6, -7, foot - 4}; p.frontLeg = {6, hipY + 2, 4, foot - 6};
        p.backArm = {-6, hipY - 12, -7, hipY - 16}; p.frontArm = {5, hipY - 10, 8, hipY - 9};
        p.bob = -2;
        break;
    }
    return p;
}

// The present coat has no tie (0). The default proportions apply, centred on x 24.
Look scientist(bool past) {
    Look L;
    L.ink = past ? Color::rgb(0x1E120A) : Color::rgb(0x0E141D);
    L.skin = Color::rgb(0xF0C29A);
    L.hair = past ? Color::rgb(0x6A3A1E) : Color::rgb(0x5A3A2A);
    L.coat = past ? Color::rgb(0xE8D6B0) : Color::rgb(0xF2F6FA);
    L.shirt = past ? Color::rgb(0x8A5A3A) : Color::rgb(0x3A8FB0);
    L.tie = past ? Color::rgb(0x9E2F2A) : 0;
    L.pants = past ? Color::rgb(0x5A4030) : Color::rgb(0x34405A);
    L.shoes = past ? Color::rgb(0x3A2414) : Color::rgb(0x22262E);
    L.longCoat = true;
    L.glasses = true;
    L.device = true;
    L.deviceBody = past ? Color::rgb(0x9A6A2A) : Color::rgb(0x3A4656);
    L.deviceGlow = past ? Color::rgb(0xFFD27A) : Color::rgb(0x6CFFF2);
    return L;
}

// Guards use a lower head (row 20), shorter shoulders and a centre line at 22, plus a cap and a
// badge.
Look guard(bool past) {
    Look L;
    L.ink = past ? Color::rgb(0x1E120A) : Color::rgb(0x0E141D);
    L.skin = Color::rgb(0xD9A070);
    L.hair = Color::rgb(0x2A1E16);
    // Lighter than the walls behind them, so a guard stands out in both eras.
    L.coat = past ? Color::rgb(0x9A8648) : Color::rgb(0x3D70C0);
    L.shirt = past ? Color::rgb(0xE0CC98) : Color::rgb(0xD0E0F0);
    L.tie = past ? Color::rgb(0x3A2414) : Color::rgb(0x17243A);
    L.pants = past ? Color::rgb(0x5E5430) : Color::rgb(0x2A3E66);
    L.shoes = Color::rgb(0x1A1410);
    L.hat = past ? Color::rgb(0x5E5430) : Color::rgb(0x22365C);
    L.hatBand = past ? Color::rgb(0xD9A441) : Color::rgb(0xF2C230);
    L.hatKind = Hat::Cap;
    L.badge = true;
    L.headY = 20; L.shoulderY = 26; L.hipY = 37; L.half = 6; L.headR = 4.8; L.centreX = 22;
    return L;
}

// Sunglasses appear only in the present; the long coat and fedora only in the past.
Look agent(bool past) {
    Look L;
    L.ink = past ? Color::rgb(0x1E120A) : Color::rgb(0x0E141D);
    L.skin = Color::rgb(0xE8B48A);
    L.hair = Color::rgb(0x1A1A1A);
    L.coat = past ? Color::rgb(0xA88E60) : Color::rgb(0x3A404C);
    L.shirt = past ? Color::rgb(0xE0D0B0) : Color::rgb(0xF0F4F8);
    L.tie = past ? Color::rgb(0x5A2A1E) : Color::rgb(0x111418);
    L.pants = past ? Color::rgb(0x5A4832) : Color::rgb(0x2A2F38);
    L.shoes = Color::rgb(0x101010);
    L.sunglasses = !past;
    L.longCoat = past;
    if (past) { L.hat = Color::rgb(0x5A4630); L.hatBand = Color::rgb(0x2A1E14); L.hatKind = Hat::Fedora; }
    L.headY = 19; L.shoulderY = 25; L.hipY = 37; L.half = 6; L.headR = 4.8; L.centreX = 22;
    return L;
}

// Boxy security robot (present) or clockwork brass machine (past).
Canvas robot(int frame, bool past) {
    // Frame 1 raises the body one row, shifts the tread marks and the eye 2 pixels forward, and
    // turns the antenna light red. Any other frame value draws frame 0. Wheels and treads never
    // bob.
    Canvas c(F, F);
    const Palette& p = Palette::of(past);
    const std::uint32_t body = past ? Color::rgb(0xB98A3E) : Color::rgb(0x9DB1C4);
    const std::uint32_t dark = past ? Color::rgb(0x6E4A1E) : Color::rgb(0x46566B);
    const std::uint32_t eye = past ? Color::rgb(0xFFE3A0) : Color::rgb(0xFF3B4A);
    const int bob = frame == 1 ? -1 : 0;
    // Wheels / treads.
    if (past) {
        // Two wheels with body-coloured hubs.
        c.disc(17, 45, 4, dark); c.disc(31, 45, 4, dark);
        c.disc(17, 45, 1.5, body); c.disc(31, 45, 1.5, body);
    } else {
        c.roundRect(11, 41, 27, 9, 4, Color::rgb(0x22262E));
        // Tread marks every 4 pixels, starting at 13 or 15, so the two frames alternate.
        for (int x = 13 + (frame == 1 ? 2 : 0); x < 36; x += 4) c.fill(x, 42, 2, 1, Color::rgb(0x56636F));
        c.disc(15, 46, 2, dark); c.disc(34, 46, 2, dark); c.disc(24.5, 46, 2, dark);
    }
    // Body.
    c.roundRect(13, 24 + bob, 23, 18, past ? 6 : 2, body);
    // Highlight row on top of the body and a dark band along its base.
    c.fill(14, 25 + bob, 21, 1, Color::shade(body, 1.3));
    c.fill(13, 38 + bob, 23, 3, dark);
    if (past) {
        // Dial on the chest; the wind-up key sticks out of the back (left) side.
        c.ring(24.5, 32 + bob, 4.5, 1.5, dark);
        c.fill(8, 29 + bob, 5, 2, dark); c.fill(6, 27 + bob, 2, 6, dark); // wind-up key
    } else {
        c.fill(16, 28 + bob, 10, 6, dark);
        // Accent stripes on rows 29, 31 and 33 of the dark panel.
        for (int y = 29; y < 34; y += 2) c.fill(17, y + bob, 8, 1, p.accent);
        c.fill(29, 28 + bob, 4, 3, Color::rgb(0xF2C230));
    }
    // Head with the eye looking right.
    if (past) {
        // Round head with an eye disc set 3 pixels forward and an antenna on top.
        c.disc(25, 17 + bob, 7.5, body);
        c.disc(28, 17 + bob, 3.5, dark);
        c.disc(28, 17 + bob, 2.4, eye);
        c.vline(25, 6 + bob, 10 + bob, dark); c.disc(25, 6 + bob, 1.5, p.accent);
    } else {
        c.roundRect(15, 11 + bob, 20, 13, 3, body);
        c.fill(16, 12 + bob, 18, 1, Color::shade(body, 1.3));
        c.fill(20, 15 + bob, 14, 5, Color::rgb(0x111820));
        // The eye moves from x 27 to 29 on frame 1, inside the dark visor that spans x 20 to 33.
        const int ex = frame == 1 ? 29 : 27;
        c.fill(ex, 16 + bob, 5, 3, eye);
        c.fill(ex + 1, 17 + bob, 2, 1, Color::rgb(0xFFC0C0));
        c.vline(18, 6 + bob, 10 + bob, dark); c.disc(18, 5 + bob, 1.5, frame == 1 ? Color::rgb(0xFF3B4A) : p.accentGlow);
    }
    // Arm reaching forward.
    c.fill(34, 30 + bob, 6, 3, dark);
    c.fill(39, 29 + bob, 2, 5, body);
    // The outline uses the palette's ink rather than a Look, after every part has been drawn.
    c.outline(0, 0, F, F, p.ink);
    return c;
}

} // namespace

// 8 by 4 cells of F pixels. copy replaces pixels, so each cell gets the frame's transparency.
// Index who*8 + era*4 + n: for the past guard jumping, 8 + 4 + 3 = 15, which lands in column 7,
// row 1.
Canvas CharacterArt::sheet() {
    Canvas out(8 * F, 4 * F);
    auto place = [&out](int index, const Canvas& frame) { out.copy(frame, 0, 0, F, F, (index % 8) * F, (index / 8) * F); };
    for (int era = 0; era < 2; ++era) {
        const bool past = era == 1;
        const Look looks[3] = {scientist(past), guard(past), agent(past)};
        for (int who = 0; who < 3; ++who)
            for (int n = 0; n < 4; ++n) place(who * 8 + era * 4 + n, person(looks[who], pose(n, looks[who].hipY)));
    }
    // The robot is drawn round x = 24.5; guards' hit boxes are centred on 22.5.
    auto placeShifted = [&out](int index, const Canvas& frame) {
        // Copying from source x 2 moves the robot 2 pixels left in its cell, from centre 24.5 to
        // 22.5. The cell's last 2 columns keep the sheet's transparent fill.
        out.copy(frame, 2, 0, F - 2, F, (index % 8) * F, (index / 8) * F);
    };
    // Indices 24 to 26 fill the first three cells of row 3; the rest of that row stays
    // transparent.
    placeShifted(24, robot(0, false));
    placeShifted(25, robot(1, false));
    placeShifted(26, robot(0, true));
    return out;
}

} // namespace assetgen
