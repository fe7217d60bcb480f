#pragma once
// Interface of the language manager component (class clsKZLanguageManager of KZLangMngr).
// Texts cross the library boundary as strings by value.
#include "platform/Component.h"
#include <QString>
#include <cstdint>

inline constexpr const char* kLanguageManagerClsid = "0FE28F69-8981-4558-866D-F01E5E64315A";
inline constexpr const char* kLanguageManagerIid = "36DCD657-4EF5-4077-833F-99D9C465B091";

class IKZLanguageManager : public IKZUnknown {
public:
    virtual void SetLocalLanguage(bool isLoc) = 0;
    virtual bool LocalLanguage() const = 0;
    virtual QString GetLanguageName() const = 0;
    virtual int32_t GetLanguageID() const = 0;
    virtual QString GetLocalLanguageName() const = 0;
    virtual bool IsLocalizeble() const = 0;
    virtual int32_t GetCharset() const = 0;
    virtual QString GetStringByID(int32_t id) const = 0;
};
