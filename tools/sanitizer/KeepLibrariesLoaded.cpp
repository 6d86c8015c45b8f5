// Linked into the sanitized game only: no library is ever unloaded, so that at the
// leak check at exit a library's own memory is still held by its globals and its code
// still has a name. Unloaded, a system library's leftovers look leaked (on an X display
// the software GL driver leaves two 56-byte blocks only its own globals point to), and
// their allocating code resolves to whatever is mapped at its old address by then (the
// UBSan runtime in one build, the executable in another), which no suppression can
// name without hiding leaks of ours. The executable exports this definition, which
// takes the place of the C library's for every library that calls it.

extern "C" int dlclose(void* /*handle*/) noexcept { return 0; }
