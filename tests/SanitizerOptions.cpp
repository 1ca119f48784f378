// Defaults the sanitizer runtimes read at start-up for every run of the test binary, under ctest or
// by hand; ASAN_OPTIONS in the environment still overrides them.
//
// LeakSanitizer records the dynamic TLS blocks of dlopen'd libraries (Mesa's driver, under every GL
// test) through its __tls_get_addr hook. On some address layouts it takes a glibc 2.36 block for an
// old glibc's and records a bogus range, and its exit scan then faults on it ("Tracer caught signal
// 11" in ScanRangeForPointers): a fatal error after the test passed, for the same test every run on
// such a machine. The hook is off. Our own thread_locals live in the executable's static TLS, which
// the scan still reads.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
