// What the leak check of the sanitizers' builds is told to pass over in every test program:
// memory that libraries keep and never give back, which no test can free.
//
// SDL's D-Bus library keeps a buffer to the end of the process, which SDL never gives back (not
// even SDL_Quit does). glibc's newlocale() leaves its copy of LOCPATH behind, which the tests
// of other code sets set for their private locales.
//
// Built into each test program rather than into the support library, whose objects are linked
// only when something refers to them.

// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizers' own hook
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:__argz_add_sep\n";
}
