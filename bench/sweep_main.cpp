// Times the tool search over the whole catalogue: every size of every listed standard (each pitch,
// each designation), external and internal, right and left hand, each defined on step 3 and
// searched by moving on to step 5, as the catalogue sweep test does. Each size is picked in the
// size box the user sees, and every search is checked to have run on the size picked. Prints the
// number of searches, the time of the whole run and the time inside the searches. Target: under
// 60 s. Exits with 1 when a search ran on another size.
//
// Usage: kzsweep [--every K]   (K > 1 searches only every K-th size, for a quick estimate)
#include "WizardSession.h"
#include "catalogue/ThreadLookups.h"
#include "../tests/toolsearch/SweepSize.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int every = 1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--every") == 0)
            every = std::max(1, std::atoi(argv[i + 1]));

    bench::WizardSession session;
    if (session.error) {
        std::fprintf(stderr, "kzsweep: %s\n", session.error);
        return 1;
    }
    frmKZWizard* w = session.wizard;
    auto backTo = [w](int step) {
        while (w->WizardStep() > step)
            w->cmdPreviews_Click();
    };

    QElapsedTimer total;
    total.start();
    qint64 searchNs = 0;
    long searches = 0, sizes = 0, combinations = 0, refused = 0, wrongSize = 0;
    // lstEI rows: internal RH, internal LH, external RH, external LH.
    for (int type = 0; type < w->lstEI->count(); ++type) {
        for (int s = 0; s < w->lstStandard->count(); ++s) {
            backTo(1);
            w->lstEI->setCurrentRow(type);
            w->cmdNext_Click();
            w->lstStandard->setCurrentRow(s);
            w->cmdNext_Click();
            if (w->WizardStep() != 3)
                continue;
            for (int p = 0; p < w->cmbPitch->count(); ++p) {
                w->cmbPitch->setCurrentIndex(p);
                QComboBox* box = sweep::SizeBox(w);
                for (int d = 0; d < box->count(); ++d) {
                    if (sizes++ % every != 0)
                        continue;
                    // A closed list comes with its first size chosen; choose it again all the same.
                    box->setCurrentIndex(-1);
                    box->setCurrentIndex(d);
                    if (w->txtThreadLength->text().trimmed().isEmpty())
                        w->txtThreadLength->setText(QStringLiteral("20"));
                    QElapsedTimer one;
                    one.start();
                    w->cmdNext_Click();
                    searchNs += one.nsecsElapsed();
                    if (w->WizardStep() != 5) {
                        ++refused;
                        continue;
                    }
                    ++searches;
                    if (const QStringList faults = sweep::SizeFaults(box->itemText(d)); !faults.isEmpty()) {
                        if (wrongSize++ < 10)
                            std::fprintf(stderr, "kzsweep: %s %s: %s\n",
                                         qPrintable(VariantText(gAppData->Standard())),
                                         qPrintable(box->itemText(d)), qPrintable(faults.join(QStringLiteral("; "))));
                    }
                    if (w->m_ToolResults)
                        combinations += w->m_ToolResults->RecordCount();
                    backTo(3);
                }
            }
        }
    }
    const double seconds = total.nsecsElapsed() / 1e9;
    std::printf("sizes x side x hand: %ld, searched: %ld (every %d), refused by step 3: %ld, combinations: %ld\n",
                sizes, searches, every, refused, combinations);
    std::printf("whole run: %.2f s; inside Next to the search: %.2f s; %.2f ms per search\n", seconds,
                searchNs / 1e9, searches ? searchNs / 1e6 / searches : 0.0);
    if (every > 1)
        std::printf("estimated whole sweep: %.1f s\n", seconds * every);
    if (wrongSize > 0) {
        std::printf("%ld searches ran on another size than the one picked\n", wrongSize);
        return 1;
    }
    return 0;
}
