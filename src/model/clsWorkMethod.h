#pragma once
// How the thread is cut: the working method (feed direction), the infeed method and, for the
// modified-flank infeed, the flank angle; plus the picture files of both for the report.
#include "model/DataObject.h"

#include <memory>

class clsWorkMethod : public DataObject {
public:
    // Root node "WorkMethod" with "Method", "InfMethod" and "Flank" (which shows the current
    // modified-flank angle).
    clsWorkMethod();

    void SetMethod(const QString& methodStr);
    QString Method() const;
    // Also rewrites the "Flank" line: the angle for the modified flank, empty otherwise.
    void SetInfeedMethod(const QString& InfMethod);

    // The not-set marker until written.
    QString PictureFile() const { return m_PictureFile; }
    void SetPictureFile(const QString& picFile) { m_PictureFile = picFile; }
    QString InfeedMethodPic() const { return m_InfeedMethodPic; }
    void SetInfeedMethodPic(const QString& picFile) { m_InfeedMethodPic = picFile; }

    void InitializeNodes();
    void GetData(NameValueRows& arr) const { FillData(arr); }

private:
    void InitializePropertyTable();

    QString m_PictureFile;
    QString m_InfeedMethodPic;
};

extern std::unique_ptr<clsWorkMethod> gWorkMethod;
