// Linked into sanitizer builds of the game and of test programs that draw: the
// address sanitizer reads its defaults from here, and the leak check stays off.

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
