// Creates the language manager as the program does at start and reports the outcome: exit 0 when
// it was created, 1 with the error on stderr when not. Copied into a scratch program folder by
// the tests, so that the components are looked up in that folder's registration file.
#include "langmngr/IKZLanguageManager.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        IKZLanguageManager* manager =
            CreateObjectAs<IKZLanguageManager>(QString::fromLatin1(kLanguageManagerClsid), kLanguageManagerIid);
        std::printf("%s\n", manager->GetStringByID(1183).toUtf8().constData());
        delete manager;
        return 0;
    } catch (const ComponentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
