// The address sanitizer's settings for the layout fuzzers. A small quarantine keeps it from
// handing out fresh pages for the many short strings each input allocates, which cost more than
// the input itself; a use after free is still caught while the freed block is in it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=1:thread_local_quarantine_size_kb=64";
}
