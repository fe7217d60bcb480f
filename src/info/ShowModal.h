#pragma once
// Showing a dialog modally. Tests install an interceptor that receives every dialog instead of a
// nested event loop, so start-up and menu commands run unattended.
#include <QStringList>
#include <functional>

class QDialog;

// Shows the dialog modally and returns its result (QDialog::exec, or the interceptor's run).
int ShowModal(QDialog* dialog);

// While one exists, ShowModal shows the dialog without a nested loop and hands it to the handler,
// which may work its controls; a dialog still open when the handler returns is closed as by its
// close box (reject). Interceptors nest; the newest one receives the dialogs.
class ModalInterceptor {
public:
    using Handler = std::function<void(QDialog*)>;
    explicit ModalInterceptor(Handler handler = {});
    ~ModalInterceptor();
    ModalInterceptor(const ModalInterceptor&) = delete;
    ModalInterceptor& operator=(const ModalInterceptor&) = delete;

    // Object names of the dialogs shown, in order.
    const QStringList& shown() const;

private:
    friend int ShowModal(QDialog*);
    Handler m_handler;
    ModalInterceptor* m_previous = nullptr;
    struct Data;
    Data* m_data;
};
