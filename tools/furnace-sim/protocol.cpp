/*
 * Frames and answers Modbus/TCP and telegram requests against a WordSpace, with big-endian
 * helpers. The take functions cut one complete frame from a receive buffer or flag the stream as
 * broken. The answer functions check a frame, fill the caller's RequestInfo, apply writes through
 * writeFromPeer and build the reply. The describe functions only parse function, address and
 * count.
 */
#include "furnace-sim/protocol.h"

#include <algorithm>

namespace fxsim {
namespace {

int u8(const QByteArray& b, int i) { return static_cast<unsigned char>(b[i]); }
int u16(const QByteArray& b, int i) { return (u8(b, i) << 8) | u8(b, i + 1); }

void put16(QByteArray& b, int value) {
    b.append(static_cast<char>((value >> 8) & 0xFF));
    b.append(static_cast<char>(value & 0xFF));
}

// Casting through uint16 sends a negative word as its two's-complement bytes, e.g. -1 goes out as
// FF FF.
void putWord(QByteArray& b, std::int16_t w) { put16(b, static_cast<std::uint16_t>(w)); }

// There is no bounds check; callers first confirm that the frame holds count words from offset.
std::vector<std::int16_t> wordsOf(const QByteArray& b, int offset, int count) {
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(b, offset + 2 * i))));
    }
    return out;
}

// The MBAP length counts the unit identifier byte plus the PDU, e.g. a two-word read reply has a
// 6-byte PDU and length 7.
QByteArray modbusHeader(const QByteArray& frame, int pduLength) {
    QByteArray out = frame.left(4);  // transaction and protocol identifiers
    put16(out, pduLength + 1);
    out.append(frame[6]);  // unit identifier
    return out;
}

QByteArray modbusException(const QByteArray& frame, int function, int code) {
    QByteArray out = modbusHeader(frame, 2);
    // An exception PDU is the function code with bit 7 set followed by one code byte, e.g.
    // function 3 becomes 0x83.
    out.append(static_cast<char>((function | 0x80) & 0xFF));
    out.append(static_cast<char>(code & 0xFF));
    return out;
}

QByteArray telegramReply(int error, char command, const QByteArray& data) {
    QByteArray out;
    out.append('B');
    out.append('\0');
    put16(out, 0);
    put16(out, error);
    // The length counts ESC and the command byte plus the data, e.g. a three-word read reply
    // carries length 8.
    put16(out, 2 + static_cast<int>(data.size()));
    out.append('\x1B');
    out.append(command);
    out.append(data);
    return out;
}

}  // namespace

QByteArray takeModbusFrame(QByteArray& buffer, bool& broken) {
    broken = false;
    // Seven bytes must be present before the protocol and length fields at bytes 2..5 can be read.
    if (buffer.size() < 7) {
        return {};
    }
    const int protocol = u16(buffer, 2);
    const int length = u16(buffer, 4);
    // The length covers the unit identifier and the PDU; a PDU holds at most 253 bytes.
    if (protocol != 0 || length < 2 || length > 254) {
        broken = true;
        return {};
    }
    // A frame is six header bytes plus length, e.g. length 6 makes the 12-byte read request.
    if (buffer.size() < 6 + length) {
        return {};
    }
    QByteArray frame = buffer.left(6 + length);
    buffer.remove(0, 6 + length);
    return frame;
}

QByteArray answerModbus(WordSpace& space, const QByteArray& frame, const ReplyOptions& options, RequestInfo* info) {
    RequestInfo local;
    // The caller's info, when given, is reset and then filled as the checks pass, so after an
    // error it shows how far parsing got.
    RequestInfo& req = info ? *info : local;
    req = {};
    // Byte 7 is read without a check; a frame from takeModbusFrame has length at least 2 and so at
    // least 8 bytes.
    const int function = u8(frame, 7);
    req.function = function;
    // pdu includes the function byte, so a read request has 5 and a write of n words has 6 + 2n.
    const int pdu = static_cast<int>(frame.size()) - 7;

    if (function == 3) {
        if (pdu != 5) {
            return modbusException(frame, function, 3);
        }
        req.first = u16(frame, 8);
        req.count = u16(frame, 10);
        if (req.count < 1 || req.count > 125) {
            return modbusException(frame, function, 3);
        }
        if (!space.contains(req.first, req.count)) {
            return modbusException(frame, function, 2);
        }
        // valid is set before the forced exception, so the log records a well-formed request even
        // when its reply is distorted.
        req.valid = true;
        if (options.form == ReplyForm::Exception) {
            return modbusException(frame, function, options.exceptionCode);
        }
        // One byte holds the byte count, so even an oversized reply stops at 127 words.
        const int extra = options.form == ReplyForm::Oversize ? std::clamp(options.extraWords, 0, 127 - req.count) : 0;
        // E.g. count 120 with extraWords 20 clamps extra to 7, giving 127 words and byte count
        // 254.
        const int n = req.count + extra;
        QByteArray out = modbusHeader(frame, 2 + 2 * n);
        out.append(static_cast<char>(3));
        out.append(static_cast<char>(2 * n));
        for (int i = 0; i < req.count; ++i) {
            putWord(out, space.read(req.first + i));
        }
        for (int i = 0; i < extra; ++i) {
            putWord(out, kOversizeFill);
        }
        return out;
    }

    if (function == 16) {
        // The request is marked as a write before any check, so a rejected write is still logged
        // as one.
        req.write = true;
        // At least six PDU bytes are needed before the byte count at frame byte 12 can be read.
        if (pdu < 6) {
            return modbusException(frame, function, 3);
        }
        req.first = u16(frame, 8);
        req.count = u16(frame, 10);
        const int byteCount = u8(frame, 12);
        // E.g. two words need byte count 4 and a PDU of 10, a 17-byte frame.
        if (req.count < 1 || req.count > 123 || byteCount != 2 * req.count || pdu != 6 + byteCount) {
            return modbusException(frame, function, 3);
        }
        if (!space.contains(req.first, req.count)) {
            return modbusException(frame, function, 2);
        }
        req.valid = true;
        if (options.form == ReplyForm::Exception) {
            return modbusException(frame, function, options.exceptionCode);
        }
        // The space changes only after every check and the forced-exception test have passed.
        space.writeFromPeer(req.first, wordsOf(frame, 13, req.count));
        QByteArray out = modbusHeader(frame, 5);
        out.append(static_cast<char>(16));
        put16(out, req.first);
        put16(out, req.count);
        return out;
    }

    return modbusException(frame, function, 1);
}

RequestInfo describeModbus(const QByteArray& frame) {
    RequestInfo info;
    // Shorter frames leave first at -1 and count 0; valid is never set here.
    if (frame.size() >= 12) {
        info.function = u8(frame, 7);
        info.write = info.function == 16;
        info.first = u16(frame, 8);
        info.count = u16(frame, 10);
    }
    return info;
}

RequestInfo describeTelegram(const QByteArray& frame) {
    RequestInfo info;
    if (frame.size() >= 14) {
        info.function = u8(frame, 9);
        info.write = frame[9] == 'W';
        info.first = u16(frame, 10);
        info.count = u16(frame, 12);
    }
    return info;
}

QByteArray takeTelegramFrame(QByteArray& buffer, bool& broken) {
    broken = false;
    if (buffer.isEmpty()) {
        return {};
    }
    // A wrong first byte breaks the stream at once, without waiting for more bytes.
    if (buffer[0] != 'B') {
        broken = true;
        return {};
    }
    if (buffer.size() < 8) {
        return {};
    }
    const int length = u16(buffer, 6);
    // Length covers ESC, command, address and count (6) plus the words, e.g. a read frame is 14
    // bytes and a three-word write 20. The ESC byte is checked as soon as it has arrived.
    if (length < 6 || length > 6 + 2 * kTelegramMaxWords || (buffer.size() >= 9 && buffer[8] != '\x1B')) {
        broken = true;
        return {};
    }
    if (buffer.size() < 8 + length) {
        return {};
    }
    QByteArray frame = buffer.left(8 + length);
    buffer.remove(0, 8 + length);
    return frame;
}

QByteArray answerTelegram(WordSpace& space, const QByteArray& frame, const ReplyOptions& options, RequestInfo* info) {
    RequestInfo local;
    RequestInfo& req = info ? *info : local;
    req = {};
    if (frame.size() < 14 || frame[0] != 'B' || frame[8] != '\x1B') {
        // The reply echoes the command byte if the frame has one, otherwise '?'.
        return telegramReply(3, frame.size() > 9 ? frame[9] : '?', {});
    }
    const char command = frame[9];
    req.function = static_cast<unsigned char>(command);
    req.first = u16(frame, 10);
    req.count = u16(frame, 12);
    const int length = u16(frame, 6);
    // Unknown commands get error 1 before the count is checked, with address and count already
    // recorded.
    if (command != 'R' && command != 'W') {
        return telegramReply(1, command, {});
    }
    req.write = command == 'W';
    // A read carries no words, so its length must be exactly 6; the total frame size must match
    // too.
    const int expectedLength = req.write ? 6 + 2 * req.count : 6;
    if (req.count < 1 || req.count > kTelegramMaxWords || length != expectedLength ||
        frame.size() != 8 + expectedLength) {
        return telegramReply(3, command, {});
    }
    if (!space.contains(req.first, req.count)) {
        return telegramReply(2, command, {});
    }
    req.valid = true;
    if (options.form == ReplyForm::Exception) {
        return telegramReply(options.exceptionCode, command, {});
    }
    if (req.write) {
        space.writeFromPeer(req.first, wordsOf(frame, 14, req.count));
        return telegramReply(0, command, {});
    }
    QByteArray data;
    for (int i = 0; i < req.count; ++i) {
        putWord(data, space.read(req.first + i));
    }
    if (options.form == ReplyForm::Oversize) {
        // The fill words are appended as extraWords gives them, and telegramReply's length counts
        // them.
        for (int i = 0; i < options.extraWords; ++i) {
            putWord(data, kOversizeFill);
        }
    }
    return telegramReply(0, command, data);
}

}  // namespace fxsim
