// A simulator on a loopback address range of this test process, with still words, and the frames a
// test sends to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "furnace-sim/simulator.h"
#include "support/net_test_util.h"

namespace fxtest {

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fxsim::SimulatorConfig config;
        config.furnaces = furnaces();
        config.base = fxsim::uniqueLoopbackBase();
        config.portOffset = fxsim::usablePortOffset();
        config.dynamics = false;
        sim = std::make_unique<fxsim::Simulator>(config);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
    }
    void TearDown() override { sim.reset(); }
    virtual int furnaces() const { return 2; }

    fxsim::SimController& controller(int i = 0) { return sim->controller(i); }

    // A connected client on controller i's Modbus (or telegram) port.
    std::unique_ptr<RawClient> modbusClient(int i = 0) {
        auto client = std::make_unique<RawClient>();
        EXPECT_TRUE(client->connectTo(controller(i).address(), controller(i).modbusPort()));
        return client;
    }
    std::unique_ptr<RawClient> telegramClient(int i = 0) {
        auto client = std::make_unique<RawClient>();
        EXPECT_TRUE(client->connectTo(controller(i).address(), controller(i).telegramPort()));
        return client;
    }

    std::unique_ptr<fxsim::Simulator> sim;
};

// Modbus/TCP read of holding registers, transaction 0 and unit 1 as the program sends it.
inline QByteArray modbusRead(int start, int count, int transaction = 0, int unit = 1) {
    return bytes({transaction >> 8, transaction, 0, 0, 0, 6, unit, 3, start >> 8, start, count >> 8, count});
}

// Modbus/TCP write of multiple registers.
inline QByteArray modbusWrite(int start, const std::vector<int>& values, int transaction = 0, int unit = 1) {
    const int n = static_cast<int>(values.size());
    QByteArray out =
        bytes({transaction >> 8, transaction, 0, 0, 0, 2 * n + 7, unit, 16, start >> 8, start, 0, n, 2 * n});
    for (int v : values) out += bytes({v >> 8, v});
    return out;
}

// Telegram read ("R") or write ("W") of words at an address.
inline QByteArray telegramRead(int address, int count) {
    return bytes({'B', 0, 0, 0, 0, 0, 0, 6, 0x1B, 'R', address >> 8, address, count >> 8, count});
}
inline QByteArray telegramWrite(int address, const std::vector<int>& values) {
    const int n = static_cast<int>(values.size());
    QByteArray out =
        bytes({'B', 0, 0, 0, 0, 0, (2 * n + 6) >> 8, 2 * n + 6, 0x1B, 'W', address >> 8, address, n >> 8, n});
    for (int v : values) out += bytes({v >> 8, v});
    return out;
}

// The words a read reply carries from byte `offset` on, high byte first.
inline std::vector<std::int16_t> wordsIn(const QByteArray& reply, int offset) {
    std::vector<std::int16_t> out;
    for (int i = offset; i + 1 < reply.size(); i += 2) {
        out.push_back(static_cast<std::int16_t>((static_cast<unsigned char>(reply[i]) << 8) |
                                                static_cast<unsigned char>(reply[i + 1])));
    }
    return out;
}

}  // namespace fxtest
