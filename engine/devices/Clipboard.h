#pragma once
// The system clipboard's text. Main thread.
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(std::string_view text) = 0;
};

// Keeps the text in the process; the fake for tests, and the desktop's fallback.
class MemoryClipboard : public Clipboard {
public:
    std::string GetText() override { return text_; }
    void SetText(std::string_view text) override {
        text_ = text;
        ++writes_;
    }
    int Writes() const { return writes_; }

private:
    std::string text_;
    int writes_ = 0;
};

// SDL's clipboard while SDL video is up (the desktop window), else in-process.
class DesktopClipboard : public MemoryClipboard {
public:
    std::string GetText() override;
    void SetText(std::string_view text) override;
};

}  // namespace engine
