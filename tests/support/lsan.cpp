// Allocations that the system libraries keep for the life of the process are not leaks of ours.
// Linked into every program that runs the App under LeakSanitizer. The C library keeps the
// search path it makes of LOCPATH (__argz_add_sep) when a locale is chosen from there, as the test
// of the program's locale does.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\n"
           "leak:__argz_add_sep\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
