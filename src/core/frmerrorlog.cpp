// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmerrorlog.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/coresession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/system/privatefiles.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

#include <cerrno>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Designed in twips; 15 twips to the pixel.
constexpr int tw(int twips)
{
    // Integer division drops the remainder: tw(2798) is 186, not 186.5.
    return twips / 15;
}

// Returns a copy of the installed responder, or an empty one when there are no hooks;
// ShowErrorLog() takes empty to mean that the window is wanted.
ErrorLogResponder responder()
{
    const CoreSession::Hooks *hooks = coreHooks();
    return hooks ? hooks->showErrorLog : ErrorLogResponder();
}

const QString ObjectName = u"frmErrorLog"_s;

} // namespace

frmErrorLog::frmErrorLog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(ObjectName);
    setWindowTitle(AppInfo::title());
    setSizeGripEnabled(true);

    m_txtLog = new QPlainTextEdit(this);
    m_txtLog->setObjectName(u"txtLog"_s);
    m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtLog->setAccessibleName(u"Log"_s);
    m_txtLog->move(tw(75), tw(135));

    const QString captions[3] = { u"Save"_s, u"Print"_s, u"Close"_s };
    for (int index = 0; index < 3; ++index) {
        auto *button = new QPushButton(captions[index], this);
        button->setObjectName(u"cCmd_%1"_s.arg(index));
        button->resize(tw(1245), tw(420));
        // index is captured by value, so each button keeps its own number after the loop has
        // ended: 0 saves, 1 prints, 2 closes.
        connect(button, &QPushButton::clicked, this, [this, index] { cCmd_Click(index); });
        m_cCmd[index] = button;
    }
    setTabOrder(m_txtLog, m_cCmd[0]);
    setTabOrder(m_cCmd[0], m_cCmd[1]);
    setTabOrder(m_cCmd[1], m_cCmd[2]);

    setMinimumSize(tw(4400), tw(2400));
    resize(tw(6465), tw(5010));
    // A hidden widget gets its resize event only when it is about to be shown, so the first layout
    // is done here directly.
    arrange();
}

frmErrorLog::~frmErrorLog() = default;

void frmErrorLog::setLogText(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_txtLog->setPlainText(lines);
}

QString frmErrorLog::logText() const
{
    // The editor holds LF line ends only, so text that was set with bare LF also comes out with CR
    // LF.
    return m_txtLog->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void frmErrorLog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    arrange();
}

void frmErrorLog::arrange()
{
    const int w = width();
    const int h = height();
    // A size that would come out negative is refused: the box keeps its last one.
    const int logWidth = w - tw(270);
    const int logHeight = h - tw(1345);
    // Width and height are checked apart, so a window too small in one direction still follows the
    // other.
    if (logWidth >= 0)
        m_txtLog->resize(logWidth, m_txtLog->height());
    if (logHeight >= 0)
        m_txtLog->resize(m_txtLog->width(), logHeight);
    // The buttons hang from the right and bottom edges. At the starting size of 431 by 334 pixels
    // they stand at x 153, 245 and 336 and y 272; the log box ends at y 254, which leaves 18
    // pixels between them.
    const int lefts[3] = { w - tw(4170), w - tw(2798), w - tw(1435) };
    for (int index = 0; index < 3; ++index)
        m_cCmd[index]->move(lefts[index], h - tw(930));
}

void frmErrorLog::cCmd_Click(int index)
{
    // SaveLog() and PrintLog() trap their own failures and report them with a message, so this
    // outer trap, which only logs under the default dialog setting, gets what is thrown outside
    // those inner traps, such as an exception from the file chooser.
    ErrorTrap trap(ObjectName, u"cCmd_Click"_s);
    trap.setSuppressDialog(true);
    trap.run(1, [&] {
        switch (index) {
        case 0:
            SaveLog();
            break;
        case 1:
            PrintLog();
            break;
        case 2:
            close();
            break;
        default:
            break;
        }
    });
}

bool frmErrorLog::SaveLog()
{
    const QString fileName = CommonDialogs::chooseSaveFileName(
        this, u"Save Log"_s, u"Log Files (*.log);;All Files (*.*)"_s, u"log"_s);
    if (fileName.isEmpty())
        return false; // cancelled: nothing written, nothing said

    ErrorTrap trap(ObjectName, u"cCmd_Click"_s);
    trap.setMessage(u"Unable to save log."_s);
    return trap.run(10, [&] {
        // The file is one quoted block closed by CR LF: a log of two lines, a and b, is saved as
        // "a, CR LF, b", CR LF.
        const QByteArray bytes = (QLatin1Char('"') + logText() + QLatin1String("\"\r\n")).toUtf8();
        // A saved log names patients and users: the owner's alone.
        QString reason;
        if (!PrivateFiles::writeWhole(fileName, bytes, &reason)) {
            // errno must still be the one writeWhole() left, so no other call may come between the
            // two. A full disk, a file too large, an I/O error or an exceeded quota becomes a disk
            // error; any other cause is reported as permission denied.
            if (errno == ENOSPC || errno == EFBIG || errno == EIO || errno == EDQUOT)
                throw SpinologError(
                    ErrorNumber::DiskError, u"Disk error: %1"_s.arg(reason), ObjectName);
            throw SpinologError(
                ErrorNumber::PermissionDenied, u"Permission denied: %1"_s.arg(reason), ObjectName);
        }
        MsgBox(u"Log was successfully saved."_s);
    });
}

bool frmErrorLog::PrintLog()
{
    ErrorTrap trap(ObjectName, u"PrintLog"_s);
    trap.setMessage(u"Unable to print log."_s);
    return trap.run(10, [&] {
        // On the workstation's printer, without a dialog.
        QPrinter printer(QPrinter::HighResolution);
        // The job is named after the window title, which is the caption when the window was opened
        // by ShowErrorLog().
        CommonDialogs::prepareDirectPrinter(printer, windowTitle());
        QTextDocument document;
        document.setDefaultFont(m_txtLog->font());
        document.setPlainText(m_txtLog->toPlainText() + QLatin1Char('\n'));
        document.print(&printer);
        // print() returns nothing, so the printer's state is the only sign of failure. Throwing
        // hands it to the trap and skips the success message.
        if (printer.printerState() == QPrinter::Error
            || printer.printerState() == QPrinter::Aborted)
            throw SpinologError(482, u"Printer error."_s, ObjectName);
        MsgBox(u"Log was successfully printed."_s);
    });
}

void ShowErrorLog(const QString &caption, const QString &text)
{
    // Works on a copy, so a responder that installs another one while it runs does not destroy
    // itself. No window is built on this path.
    if (const ErrorLogResponder scripted = responder()) {
        scripted(caption, text);
        return;
    }
    frmErrorLog window;
    window.setWindowTitle(caption);
    window.setLogText(text);
    // Blocks until the user closes the window, which then goes out of scope with its text.
    window.exec();
}

ErrorLogResponder setErrorLogResponder(ErrorLogResponder installed)
{
    CoreSession *core = CoreSession::current();
    Q_ASSERT_X(core, "setErrorLogResponder", "the responder is the core session's");
    // Without a session the new responder is dropped and an empty one returned.
    return core ? std::exchange(core->hooks.showErrorLog, std::move(installed))
                : ErrorLogResponder();
}
