/*
 * Runs a dialog either in its own nested event loop or, while an interceptor exists, through that
 * interceptor's handler without a loop. current() holds the newest interceptor, and each one
 * remembers its predecessor.
 */
#include "info/ShowModal.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

struct ModalInterceptor::Data {
    QStringList shown;
};

namespace {
ModalInterceptor*& current()
{
    static ModalInterceptor* interceptor = nullptr;
    return interceptor;
}
} // namespace

ModalInterceptor::ModalInterceptor(Handler handler)
    : m_handler(std::move(handler)), m_previous(current()), m_data(new Data)
{
    current() = this;
}

// Restores the predecessor, so interceptors must be destroyed newest first, as nested scopes do.
ModalInterceptor::~ModalInterceptor()
{
    current() = m_previous;
    delete m_data;
}

const QStringList& ModalInterceptor::shown() const
{
    return m_data->shown;
}

int ShowModal(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    ModalInterceptor* interceptor = current();
    if (!interceptor)
        return dialog->exec();
    interceptor->m_data->shown << dialog->objectName();
    // The handler may delete the dialog; the guard then turns null and Rejected is returned.
    QPointer<QDialog> guard(dialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    if (interceptor->m_handler)
        interceptor->m_handler(dialog);
    if (guard && guard->isVisible())
        guard->reject();
    // Windows without a close box ignore reject; end them all the same.
    if (guard && guard->isVisible())
        guard->done(QDialog::Rejected);
    return guard ? guard->result() : QDialog::Rejected;
}
