/*
 * Carries an operation's outcome as one signed 32-bit number whose sign alone separates success
 * from failure.
 */
#pragma once

#include <cstdint>

namespace KR {

// The code record that plug-in, section and host operations return.
// Negative codes are failures.
struct Result {
    std::int32_t code = 0;

    constexpr Result() = default;
    // Not explicit, so a function returning Result can return one of the constants below directly.
    constexpr Result(std::int32_t value) : code(value) {}

    constexpr bool Failed() const { return code < 0; }
    constexpr bool Succeeded() const { return code >= 0; }
    constexpr bool operator==(const Result& other) const { return code == other.code; }
    constexpr bool operator!=(const Result& other) const { return code != other.code; }
};

constexpr std::int32_t kOk = 0;
// Counts as success: Failed() is false for it, and telling it from kOk takes a comparison.
constexpr std::int32_t kNothingDone = 1;
constexpr std::int32_t kAvatarWithoutMeshes = static_cast<std::int32_t>(0x80000000u);
constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t kNoHostInterface = static_cast<std::int32_t>(0x80000003u);
constexpr std::int32_t kNoCurrentAvatar = static_cast<std::int32_t>(0x80000005u);

} // namespace KR
