// Ends the tests' precompiled header (cmake/Layers.cmake): a test's main()
// takes the name that TM_TEST_MAIN gives its source, so that several tests
// link into one program. The name is pasted here, so that TM_TEST_MAIN is no
// part of the precompiled header and may differ from source to source.
#define TM_TEST_PASTE(a, b) a##b
#define main TM_TEST_PASTE(TM_TEST_, MAIN)
