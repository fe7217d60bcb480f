#pragma once
// The language manager: serves the interface texts from the pack that the system's default
// locale selects, or from English.
#include "IKZLanguageManager.h"
#include "langpacks/IKZLanguagePack.h"
#include "langpacks/KZClassServer.h"
#include <array>
#include <memory>

class clsKZLanguageManager final : public IKZLanguageManager, private KZLiveObject {
public:
    // Creates the fifteen packs; throws ComponentError naming the pack that cannot be created.
    clsKZLanguageManager();
    ~clsKZLanguageManager() override;

    void SetLocalLanguage(bool isLoc) override;
    bool LocalLanguage() const override;
    QString GetLanguageName() const override;
    int32_t GetLanguageID() const override;
    QString GetLocalLanguageName() const override;
    bool IsLocalizeble() const override;
    int32_t GetCharset() const override;
    QString GetStringByID(int32_t id) const override;

    static constexpr int kPackCount = 15;

private:
    uint32_t GetSystemLocaleID() const;
    IKZLanguagePack* GetLocalLanguageObject(uint32_t lcid) const;

    // In the order of creation; the first is English, the fallback.
    std::array<std::unique_ptr<IKZLanguagePack>, kPackCount> m_packs;
    bool m_localLanguage = true;
};
