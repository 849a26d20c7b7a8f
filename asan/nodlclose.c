// Preloaded into every test of scripts/checks/asan.sh: a module that is
// closed stays mapped until the process ends. LeakSanitizer looks for
// pointers in the globals of the modules still loaded at exit and names a
// leak's frames from their symbol tables, so once the GL driver or a plugin
// were unloaded, the memory its globals hold would count as leaked and its
// frames would have no names for a suppression to match.
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
