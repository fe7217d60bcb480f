// The one source of all fifteen language packs. The build compiles it once per pack with
// KZ_PACK_CODE (the row of KZPackTable.h) and KZ_PACK_CLASS (the class name), and links in the
// text table generated from that pack's texts/<code>.tsv.
#include "IKZLanguagePack.h"
#include "KZClassServer.h"
#include "KZPackTable.h"
#include "KZTextTable.h"
#include <algorithm>

#if !defined(KZ_PACK_CODE) || !defined(KZ_PACK_CLASS)
#error "KZ_PACK_CODE and KZ_PACK_CLASS must name the pack"
#endif

namespace {

constexpr int kPackIndex = KZPackIndex(KZ_PACK_CODE);
static_assert(kPackIndex >= 0, "KZ_PACK_CODE is not a row of the pack table");
constexpr const KZPackInfo* kPack = &kKZPacks[kPackIndex];

class KZ_PACK_CLASS final : public IKZLanguagePack, private KZLiveObject {
public:
    QString GetStringByID(int32_t id) const override
    {
        const KZText* end = kKZTexts + kKZTextCount;
        const KZText* it = std::lower_bound(kKZTexts, end, id,
                                            [](const KZText& t, int32_t v) { return t.id < v; });
        if (it == end || it->id != id)
            return QString();
        return QString::fromUtf8(it->utf8, it->size);
    }
    int32_t GetCharSet() const override { return kPack->charSet; }
    QString GetLanguageName() const override { return QString::fromUtf8(kPack->languageName); }
    int32_t GetLanguageID() const override { return kPack->languageId; }
};

}  // namespace

KZ_COMPONENT_EXPORT int DllRegisterServer(void)
{
    const QString path = LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    return RegisterComponentClass(path, QString::fromLatin1(kPack->clsid)) ? kComOk : kComEFail;
}

KZ_COMPONENT_EXPORT int DllUnregisterServer(void)
{
    const QString path = LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    return UnregisterComponentClass(path, QString::fromLatin1(kPack->clsid)) ? kComOk : kComEFail;
}

KZ_COMPONENT_EXPORT int DllGetClassObject(const char* clsid, const char* /*iid*/, void** ppv)
{
    return KZGetClassObject<KZ_PACK_CLASS>(kPack->clsid, kPack->iid, clsid, ppv);
}

KZ_COMPONENT_EXPORT int DllCanUnloadNow(void)
{
    return gKZLiveObjects == 0 ? kComOk : kComEFail;
}
