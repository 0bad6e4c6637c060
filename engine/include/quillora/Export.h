#pragma once

// Marks what quilloraModule offers its hosts (the add-in and the test program). The library is
// built with hidden visibility, so everything without this mark stays inside it.
#define QUILLORA_API __attribute__((visibility("default")))
