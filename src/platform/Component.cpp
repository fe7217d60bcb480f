/*
 * Creates objects from shared libraries by class id, with a registration file that maps each id to
 * a library. Registering and unregistering change that file under a lock through
 * updateRegistrations. CreateObject reads it, loads the library or reuses its handle, gets a
 * factory from DllGetClassObject and lets it make the instance. Failures there end in fail, which
 * throws.
 */
#include "platform/Component.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <dlfcn.h>

namespace {

// Registration file layout: one section per class, as the registry's CLSID keys:
//   [{0FE28F69-8981-4558-866D-F01E5E64315A}]
//   InprocServer32=KZLangMngr.so
// A library in the file's own folder is stored by file name, so the folder can move.
const QString kServerKey = QStringLiteral("InprocServer32");

QString& folderOverride()
{
    static QString folder;
    return folder;
}

QString normalisedClsid(const QString& clsid)
{
    // " {ab-1} " becomes "AB-1". Braces go only as a pair, and the second trim removes blanks that
    // stood inside them.
    QString id = clsid.trimmed();
    if (id.startsWith(u'{') && id.endsWith(u'}'))
        id = id.mid(1, id.size() - 2);
    return id.trimmed().toUpper();
}

QString sectionOf(const QString& clsid)
{
    return u'{' + normalisedClsid(clsid) + u'}';
}

QString registryFileIn(const QString& folder)
{
    return QDir(folder).filePath(QString::fromLatin1(kComponentRegistryFile));
}

// Several libraries register into one file during a parallel build: serialise the updates.
template <class Update>
bool updateRegistrations(const QString& folder, Update update)
{
    const QString file = registryFileIn(folder);
    QLockFile lock(file + QStringLiteral(".lock"));
    // Waits up to 30 seconds for another holder, then gives up instead of writing without the
    // lock. The destructor releases the lock on return, after the write.
    if (!lock.tryLock(30000))
        return false;
    kzini::Document doc;
    // Going on after a failed read would write back a document without the entries already in the
    // file.
    if (kzini::Read(file, doc) == kzini::ReadStatus::Unreadable)
        return false;
    // An update that changed nothing counts as success and leaves the file unwritten.
    if (!update(doc))
        return true;
    return kzini::Write(file, doc);
}

[[noreturn]] void fail(const QString& clsid, const QString& library, const QString& why)
{
    QString text = QStringLiteral("cannot create object {") + normalisedClsid(clsid) + QStringLiteral("}");
    text += library.isEmpty() ? QStringLiteral(" (no library registered)") : QStringLiteral(" from library ") + library;
    text += QStringLiteral(": ") + why;
    throw ComponentError(text.toStdString());
}

using GetClassObjectFn = int (*)(const char*, const char*, void**);

// Libraries stay loaded for the whole run: texts and vtables handed out point into them.
QHash<QString, void*>& loadedLibraries()
{
    // The key is the absolute path built in CreateObject, so the same file name in another
    // component folder gets its own entry.
    static QHash<QString, void*> handles;
    return handles;
}

} // namespace

QString ComponentFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void SetComponentFolder(const QString& folder)
{
    folderOverride() = folder;
}

bool RegisterComponentClass(const QString& libraryPath, const QString& clsid)
{
    const QFileInfo info(libraryPath);
    // An id such as "{}" is empty once normalised and is refused.
    if (normalisedClsid(clsid).isEmpty() || !info.isFile())
        return false;
    // The entry goes into the library's own folder. CreateObject finds it only when
    // ComponentFolder is that folder.
    return updateRegistrations(info.absolutePath(), [&](kzini::Document& doc) {
        const QString section = sectionOf(clsid);
        doc.removeSection(section); // also drops a spelling with other case or without braces
        doc.removeSection(normalisedClsid(clsid));
        doc.setValue(section, kServerKey, info.fileName());
        return true;
    });
}

bool UnregisterComponentClass(const QString& libraryPath, const QString& clsid)
{
    const QFileInfo info(libraryPath);
    return updateRegistrations(info.absolutePath(), [&](kzini::Document& doc) {
        bool removed = doc.removeSection(sectionOf(clsid));
        // The |= runs the second removal even when the first succeeded; || would skip it and leave
        // the other spelling behind.
        removed |= doc.removeSection(normalisedClsid(clsid));
        return removed;
    });
}

QString LibraryPathOf(const void* symbolInLibrary)
{
    Dl_info info{};
    // dladdr returns 0 for failure, when the address belongs to no loaded library.
    if (!symbolInLibrary || dladdr(symbolInLibrary, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

IKZUnknown* CreateObject(const QString& clsid, const char* iid)
{
    const QString folder = ComponentFolder();
    const QString file = registryFileIn(folder);
    kzini::Document doc;
    if (kzini::Read(file, doc) != kzini::ReadStatus::Ok)
        fail(clsid, QString(), QStringLiteral("cannot read the registration file ") + file);
    const QString* server = doc.value(sectionOf(clsid), kServerKey);
    // Entries written without braces are accepted as well.
    if (!server)
        server = doc.value(normalisedClsid(clsid), kServerKey);
    if (!server || server->trimmed().isEmpty())
        fail(clsid, QString(), QStringLiteral("class not registered in ") + file);

    // A bare file name is resolved against the folder, while an absolute path stays as it is.
    const QString library = QDir(folder).absoluteFilePath(server->trimmed());
    void* handle = loadedLibraries().value(library);
    if (!handle) {
        if (!QFileInfo(library).isFile())
            fail(clsid, library, QStringLiteral("library not found"));
        // RTLD_NOW makes an unresolved symbol fail here and not at a later call. RTLD_LOCAL keeps
        // the equally named entry points of several libraries apart.
        handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // dlerror forgets its message once read, so it is called a single time and kept.
            const char* why = dlerror();
            fail(clsid, library, QStringLiteral("cannot load: ") + QString::fromLocal8Bit(why ? why : "unknown error"));
        }
        loadedLibraries().insert(library, handle);
    }
    auto getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        fail(clsid, library, QStringLiteral("the library has no entry point DllGetClassObject"));

    void* object = nullptr;
    // The bytes need a named variable, because the pointer passed on the next line points into
    // them.
    const QByteArray id = normalisedClsid(clsid).toLatin1();
    const int rc = getClassObject(id.constData(), kIKZClassFactoryIid, &object);
    if (rc != kComOk || !object)
        fail(clsid, library, QStringLiteral("the library does not provide this class (code ") + QString::number(rc) + QStringLiteral(")"));
    auto* factory = static_cast<IKZClassFactory*>(object);
    IKZUnknown* instance = factory->CreateInstance(iid ? iid : "");
    if (!instance)
        fail(clsid, library, QStringLiteral("the class does not implement interface ") + QString::fromLatin1(iid ? iid : ""));
    return instance;
}
