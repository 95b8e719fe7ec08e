// A frame the layout cannot carry exactly; the message says where and why. Thrown by the
// frame encoder and by the cells it reads a frame as.
#pragma once
#include <stdexcept>

class FrameEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
