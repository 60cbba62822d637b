/*
 * Implements the Uhr port with the local calendar time and a steady millisecond count for
 * intervals.
 */
#include "frame/system_uhr.h"

#include <chrono>
#include <ctime>

namespace fx {

DateTime SystemUhr::jetzt() const {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // std::tm counts years from 1900 and months from 0.
    return {lokal.tm_year + 1900, lokal.tm_mon + 1, lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec};
}

std::int64_t SystemUhr::millisekunden() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace fx
