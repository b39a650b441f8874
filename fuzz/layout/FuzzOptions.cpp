// SPDX-License-Identifier: GPL-3.0-or-later
// The address sanitizer's settings for the layout fuzzers. Each input allocates many short
// strings, and with the defaults the allocator costs more than the input itself: a small
// quarantine keeps it from handing out fresh pages (a use after free is still caught while the
// freed block is in it), and eight frames of each allocation's stack are enough to find it.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=1:thread_local_quarantine_size_kb=64:malloc_context_size=8";
}
