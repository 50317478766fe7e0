#pragma once

#include "host/KRResult.h"

#include <QObject>
#include <QPointer>

#include <new>
#include <vector>

namespace ZD {

// Keeps the signals of widgets quiet while the program changes them. Each widget gets back, in
// reverse order of adding, the blocking state it had when it was added, so guards nest.
class SignalBlockGuard {
public:
    SignalBlockGuard() = default;
    explicit SignalBlockGuard(QObject* object) { Add(object); }
    ~SignalBlockGuard() { Release(); }

    SignalBlockGuard(const SignalBlockGuard&) = delete;
    SignalBlockGuard& operator=(const SignalBlockGuard&) = delete;

    // 0, 1 for a null object, or 0x80000002 when the records cannot grow (the object is then
    // left unblocked).
    KR::Result Add(QObject* object)
    {
        if (!object)
            return KR::kNothingDone;
        try {
            // The guarded pointer allocates too: everything that can fail happens before the block.
            QPointer<QObject> guarded(object);
            m_objects.reserve(m_objects.size() + 1);
            m_previous.reserve(m_previous.size() + 1);
            m_objects.push_back(std::move(guarded));
        } catch (const std::bad_alloc&) {
            return KR::kOutOfMemory;
        }
        m_previous.push_back(object->blockSignals(true));
        return KR::kOk;
    }

private:
    void Release() noexcept
    {
        for (std::size_t i = m_objects.size(); i-- > 0;) {
            if (QObject* const object = m_objects[i].data())
                object->blockSignals(m_previous[i]);
        }
        m_objects.clear();
        m_previous.clear();
    }

    std::vector<QPointer<QObject>> m_objects;
    std::vector<bool> m_previous;
};

} // namespace ZD
