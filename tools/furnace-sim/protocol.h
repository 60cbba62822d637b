// The controller side of the two wire protocols: cutting request frames out of a byte stream and
// answering them from a word space.
//
// Modbus/TCP: function 3 (read holding registers) and 16 (write multiple registers); anything else is
// answered with exception 1, a bad quantity or byte count with exception 3, a range outside the
// controller's registers with exception 2. The transaction, protocol and unit identifiers are echoed.
//
// Telegrams of the operator-panel servers: "B", 0, 0, 0, 0, 0, length (2), ESC, "R" or "W", address (2),
// count (2), and for "W" the words. A reply has a 10-byte header ("B", 0, 0, 0, error (2), length (2),
// ESC, command) followed, for a read, by the words; error 0 means success, 1 unknown command, 2 address
// outside the served memory, 3 malformed count or length. All fields are big-endian.
#pragma once

#include <QByteArray>

#include "furnace-sim/word_store.h"

namespace fxsim {

// A distortion that the controller builds into the reply itself (transport faults come later).
enum class ReplyForm { Normal, Exception, Oversize };

struct ReplyOptions {
    ReplyForm form = ReplyForm::Normal;
    int exceptionCode = 2;  // Exception: Modbus exception code, or the telegram error code
    int extraWords = 20;    // Oversize: words added beyond the requested count (filled with kOversizeFill)
};

// The value of the words an oversized reply carries beyond what was asked for.
constexpr std::int16_t kOversizeFill = static_cast<std::int16_t>(0x8080);

// What a request asked for, as the request log records it.
struct RequestInfo {
    bool valid = false;  // well-formed and inside the served range
    bool write = false;
    int function = 0;  // Modbus function code, or 'R' / 'W' for telegrams
    int first = -1;
    int count = 0;
};

// Cut the first complete frame off the buffer. Returns an empty array while the frame is incomplete;
// sets broken (and returns empty) when the stream holds something that is no frame, after which a
// controller can only drop the connection.
QByteArray takeModbusFrame(QByteArray& buffer, bool& broken);
QByteArray takeTelegramFrame(QByteArray& buffer, bool& broken);

// What a frame asks for, without acting on it (for requests a silent peer swallows).
RequestInfo describeModbus(const QByteArray& frame);
RequestInfo describeTelegram(const QByteArray& frame);

// Answer one complete frame. Writes are applied to the space (unless the reply is an exception).
QByteArray answerModbus(WordSpace& space, const QByteArray& frame, const ReplyOptions& options, RequestInfo* info);
QByteArray answerTelegram(WordSpace& space, const QByteArray& frame, const ReplyOptions& options, RequestInfo* info);

// The most words a telegram may read or write at once (one server window).
constexpr int kTelegramMaxWords = 1000;

}  // namespace fxsim
