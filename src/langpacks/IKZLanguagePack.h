#pragma once
// Interface of one language pack component (KZ_eng ... KZ_dan).
#include "platform/Component.h"
#include <QString>
#include <cstdint>

class IKZLanguagePack : public IKZUnknown {
public:
    // The text of an id; the empty text for an id the pack does not hold.
    virtual QString GetStringByID(int32_t id) const = 0;
    virtual int32_t GetCharSet() const = 0;
    virtual QString GetLanguageName() const = 0;
    virtual int32_t GetLanguageID() const = 0;
};
