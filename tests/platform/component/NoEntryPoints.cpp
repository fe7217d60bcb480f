// A shared library that exports something, but none of the component entry points.
extern "C" __attribute__((visibility("default"))) int kz_not_a_component()
{
    return 42;
}
