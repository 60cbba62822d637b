// The data words of one simulated controller: a flat table of signed 16-bit registers with the
// bookkeeping that tests need (how often which word was written with which value) and a hook through
// which the controller's behaviour reacts to words that a peer wrote. Protocol handlers and behaviour
// both work on this store and never on each other, so new behaviour (mailbox, jobs, programs) can be
// added as another write listener without touching the wire code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fxsim {

// Registers a simulated controller holds. Reads beyond this are answered with an exception.
constexpr int kControllerWords = 1200;

// A range of words that a telegram or Modbus request may address. The controller's own store is one;
// the operator-panel server, which maps several controllers into one address space, is another.
class WordSpace {
public:
    virtual ~WordSpace() = default;
    virtual bool contains(int first, int count) const = 0;
    virtual std::int16_t read(int address) const = 0;
    // A write that arrived from the wire; implementations count it and let the behaviour react.
    virtual void writeFromPeer(int first, const std::vector<std::int16_t>& values) = 0;
};

class WordStore : public WordSpace {
public:
    using WriteListener = std::function<void(int first, int count)>;

    explicit WordStore(int size = kControllerWords);

    int size() const { return static_cast<int>(words_.size()); }
    bool contains(int first, int count) const override;
    std::int16_t read(int address) const override { return word(address); }
    void writeFromPeer(int first, const std::vector<std::int16_t>& values) override;

    // Local access (the controller itself, tests): not counted as writes, no listeners.
    std::int16_t word(int w) const;
    void setWord(int w, std::int16_t value);
    std::vector<std::int16_t> words(int first, int count) const;
    void setWords(int first, const std::vector<std::int16_t>& values);

    // Texts hold two characters per word, the first in the low byte; padded with blanks.
    void setText(int first, int wordCount, const std::string& text);
    std::string text(int first, int wordCount) const;

    // Write bookkeeping: one count per word written by a peer (a block write counts each of its words).
    int writeCount(int w) const;
    int writeCount(int w, std::int16_t value) const;
    int writeRequests() const { return writeRequests_; }
    void clearWriteCounts();

    void addWriteListener(WriteListener listener) { listeners_.push_back(std::move(listener)); }

private:
    std::vector<std::int16_t> words_;
    std::map<std::pair<int, std::int16_t>, int> writes_;
    int writeRequests_ = 0;
    std::vector<WriteListener> listeners_;
};

}  // namespace fxsim
