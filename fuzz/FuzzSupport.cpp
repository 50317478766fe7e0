#include "fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>

// Every target's start: the readers and the runner need an application object (an event loop, no display).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
    return 0;
}

namespace tqfuzz {

bool AsObject(const std::uint8_t* data, std::size_t size, QJsonObject& object)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QJsonDocument json = QJsonDocument::fromJson(bytes);
    if (!json.isObject())
        return false;
    object = json.object();
    return true;
}

void CheckError(const QString& error)
{
    // The longest message a reader writes without an echoed value is far below this; a value is echoed
    // with at most 200 characters.
    constexpr int kLongestError = 1000;
    if (error.isEmpty() || error.size() > kLongestError) {
        std::fprintf(stderr, "reader error of %d characters: %s\n", static_cast<int>(error.size()),
                     qPrintable(error.left(kLongestError * 2)));
        std::abort();
    }
}

} // namespace tqfuzz
