#pragma once

// The platform layer stands in for the operating system, so each of its libraries is a shared
// object that every deliverable of a process uses together: one thread locale, one registry,
// one window system. This marks what those libraries offer to the rest of the code base.
#define QPLATFORM_API __attribute__((visibility("default")))
