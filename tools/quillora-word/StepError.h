#pragma once

#include <stdexcept>

namespace quillora::wordcli {

// A step that could not be done, with a message saying why.
class CStepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quillora::wordcli
