/*
 * Serves interface texts from fifteen language pack components and exports the entry points that
 * register this library's class and hand out its class object. The constructor creates all the
 * packs. After that, each question about the local language reads the system locale, maps it to a
 * pack code and finds the pack at that code's position. The local language flag affects
 * GetStringByID alone; the name, id and character set describe the locale's pack even while the
 * flag is off.
 */
#include "clsKZLanguageManager.h"
#include "LocaleTable.h"
#include "langpacks/KZClassServer.h"
#include "langpacks/KZPackTable.h"
#include "platform/Locale.h"
#include <cstring>
#include <string>

namespace {

// Position i here names m_packs[i]. "eng" must stay first, as GetStringByID falls back to
// m_packs[0], and each code needs a row in the pack table because the constructor uses that row
// directly.
constexpr const char* kCreationOrder[clsKZLanguageManager::kPackCount] = {
    "eng", "ger", "fre", "cht", "kor", "rus", "spa", "ita", "pol", "jap", "cze", "dan", "nor", "swe", "por"};

constexpr int kLocalLanguageNameId = 1229;

}  // namespace

clsKZLanguageManager::clsKZLanguageManager()
{
    // One pack that fails ends the construction; the packs made before it are released by their
    // unique_ptr.
    for (int i = 0; i < kPackCount; ++i) {
        const KZPackInfo* info = FindKZPack(kCreationOrder[i]);
        try {
            m_packs[i].reset(CreateObjectAs<IKZLanguagePack>(QString::fromLatin1(info->clsid), info->iid));
        } catch (const ComponentError& e) {
            throw ComponentError(std::string("cannot create the ") + info->language + " language pack KZ_"
                                 + info->code + " (class " + info->clsid + "): " + e.what());
        }
    }
}

clsKZLanguageManager::~clsKZLanguageManager() = default;

void clsKZLanguageManager::SetLocalLanguage(bool isLoc)
{
    m_localLanguage = isLoc;
}

bool clsKZLanguageManager::LocalLanguage() const
{
    return m_localLanguage;
}

// Asked afresh at every call: the locale may change while the program runs.
uint32_t clsKZLanguageManager::GetSystemLocaleID() const
{
    return GetSystemDefaultLCID();
}

// The pointer is borrowed, as m_packs keeps ownership. For 2055 the code is "ger", found at
// position 1, so m_packs[1] is returned.
IKZLanguagePack* clsKZLanguageManager::GetLocalLanguageObject(uint32_t lcid) const
{
    const char* code = PackCodeForLocale(lcid);
    if (!code)
        return nullptr;
    for (int i = 0; i < kPackCount; ++i)
        if (std::strcmp(kCreationOrder[i], code) == 0)
            return m_packs[i].get();
    return nullptr;
}

QString clsKZLanguageManager::GetLanguageName() const
{
    IKZLanguagePack* pack = GetLocalLanguageObject(GetSystemLocaleID());
    return pack ? pack->GetLanguageName() : QString();
}

int32_t clsKZLanguageManager::GetLanguageID() const
{
    IKZLanguagePack* pack = GetLocalLanguageObject(GetSystemLocaleID());
    // This is the pack's own id, not the locale's: 2055 gives 1031. Zero means no pack or the
    // English one, whose id is 0.
    return pack ? pack->GetLanguageID() : 0;
}

QString clsKZLanguageManager::GetLocalLanguageName() const
{
    IKZLanguagePack* pack = GetLocalLanguageObject(GetSystemLocaleID());
    // Read from the pack's text table, unlike GetLanguageName, which returns a constant of the
    // pack.
    return pack ? pack->GetStringByID(kLocalLanguageNameId) : QString();
}

bool clsKZLanguageManager::IsLocalizeble() const
{
    // Read once, so that both tests below judge the same locale.
    const uint32_t lcid = GetSystemLocaleID();
    const bool picked = GetLocalLanguageObject(lcid) != nullptr;
    // English has a pack too, so a picked pack alone does not decide: 1033 finds one and still
    // gives false, while 1031 gives true.
    if (IsEnglishLocale(lcid))
        return false;
    return picked;
}

int32_t clsKZLanguageManager::GetCharset() const
{
    int32_t charset = 0;
    try {
        if (IKZLanguagePack* pack = GetLocalLanguageObject(GetSystemLocaleID()))
            charset = pack->GetCharSet();
    } catch (...) {
        // A failing pack leaves the default character set.
    }
    return charset;
}

// No fallback to English for single ids: a text the picked pack lacks comes back empty.
QString clsKZLanguageManager::GetStringByID(int32_t id) const
{
    IKZLanguagePack* pack = GetLocalLanguageObject(GetSystemLocaleID());
    // English serves both a locale without a pack and a flag that is off, so with the flag off
    // even 1031 gets English texts.
    if (!pack || !m_localLanguage)
        pack = m_packs[0].get();
    return pack->GetStringByID(id);
}

KZ_COMPONENT_EXPORT int DllRegisterServer(void)
{
    const QString path = LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    return RegisterComponentClass(path, QString::fromLatin1(kLanguageManagerClsid)) ? kComOk : kComEFail;
}

KZ_COMPONENT_EXPORT int DllUnregisterServer(void)
{
    // The address only serves to identify this library, so any function in it would do.
    const QString path = LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    return UnregisterComponentClass(path, QString::fromLatin1(kLanguageManagerClsid)) ? kComOk : kComEFail;
}

// Another class id gets kComEClassNotAvailable. The interface id is ignored here and compared
// later, in the factory's CreateInstance.
KZ_COMPONENT_EXPORT int DllGetClassObject(const char* clsid, const char* /*iid*/, void** ppv)
{
    return KZGetClassObject<clsKZLanguageManager>(kLanguageManagerClsid, kLanguageManagerIid, clsid, ppv);
}

// The count comes from the KZLiveObject base, so an existing manager keeps this at kComEFail.
KZ_COMPONENT_EXPORT int DllCanUnloadNow(void)
{
    return gKZLiveObjects == 0 ? kComOk : kComEFail;
}
