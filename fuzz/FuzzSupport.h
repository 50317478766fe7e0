#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the application object, created once at start (FuzzSupport.cpp), and the
// checks every reader's answer must pass.
namespace tqfuzz {

// The input as a JSON object; false when it is none (the readers are never given anything else).
bool AsObject(const std::uint8_t* data, std::size_t size, QJsonObject& object);

// An error is said, and short: a message echoes no long value. Aborts (a finding) otherwise.
void CheckError(const QString& error);

} // namespace tqfuzz
