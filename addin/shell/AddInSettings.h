#pragma once

#include "platform/com/Registry.h"

namespace quillora::addin {

// The add-in's own settings: values under its Word add-in key,
// HKCU\Software\Microsoft\Office\Word\Addins\QuilloraxPlugin.Connect, beside the values Word
// reads there (LoadBehavior, FriendlyName, ...).

// "PrefetchRequests" (DWORD): how many translation requests the whole-document run keeps in
// flight; 1 asks one paragraph at a time. Missing or 0: the default.
inline constexpr com::DWORD kDefaultPrefetchRequests = 4;
inline constexpr com::DWORD kMostPrefetchRequests = 16;

// The setting as the run uses it: the default when it is missing, 0 or the registry cannot be
// read, at most kMostPrefetchRequests.
int PrefetchRequests(const com::CRegistryStore& store);

}  // namespace quillora::addin
