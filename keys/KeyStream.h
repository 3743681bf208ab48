#pragma once
// Key names read from a file descriptor a buffer at a time, so that the memory taken does
// not grow with the input. Names are separated by white space (blank, tab, line ends,
// vertical tab, form feed).
#include <cstddef>
#include <string>

namespace pivella {

class KeyStream {
public:
    // Bytes of one name that are kept: every key name is far shorter, so a longer name is
    // unknown whatever follows, and only its start is ever shown.
    static constexpr std::size_t KeptBytes = 64;

    explicit KeyStream(int fd) : fd_(fd) {}

    enum class Step { Name, End, Failed };

    // The next name in `name` (its first KeptBytes bytes; Cut() tells whether more
    // followed), the end of the input, or a read error (ErrorNumber() holds errno).
    Step Next(std::string& name);
    bool Cut() const { return cut_; }
    int ErrorNumber() const { return error_; }

private:
    bool Fill();

    int fd_;
    char buffer_[64 * 1024];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool cut_ = false;
    int error_ = 0;
};

} // namespace pivella
