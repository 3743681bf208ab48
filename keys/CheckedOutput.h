#pragma once
// Output to a file descriptor that notices when it cannot be written (a full disk, a closed
// descriptor): text is gathered in a fixed buffer and written a buffer at a time, and the
// first failure is kept so that the program can stop and say so.
#include <cstddef>
#include <string_view>

namespace pivella {

class CheckedOutput {
public:
    explicit CheckedOutput(int fd) : fd_(fd) {}

    // Once writing failed, further text is dropped.
    void Write(std::string_view text);
    // Writes what is gathered; false when this or an earlier write failed.
    bool Flush();
    bool Failed() const { return error_ != 0; }
    int ErrorNumber() const { return error_; }

private:
    int fd_;
    char buffer_[64 * 1024];
    std::size_t used_ = 0;
    int error_ = 0;
};

} // namespace pivella
