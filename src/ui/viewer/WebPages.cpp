#include "ui/viewer/WebPages.h"

#include <QFile>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

#include "base/FixedNames.h"
#include "context/App.h"
#include "library/pictures/PictureCodec.h"
#include "ui/controls/MainControls.h"

namespace tessaro {
namespace {

// The folder is joined without a separator, so `userDataFolder` has to end with one.
std::string TemporaryPagePath(App& app) {
    return app.state.userDataFolder + "Tessaro_.htm";
}

// A failed write is not reported: the web view then shows whatever the path yields.
void WriteTemporaryPage(App& app, const std::string& content) {
    QFile page(QString::fromStdString(TemporaryPagePath(app)));
    if (page.open(QIODevice::WriteOnly | QIODevice::Truncate))
        page.write(content.data(), static_cast<qint64>(content.size()));
}

void ShowTemporaryPage(App& app) {
    MainControls* controls = ControlsOf(app);
    if (controls == nullptr) return;
    // Leaving the page first makes the view read the rewritten file instead of its cache.
    controls->webView->setSource(QUrl());
    controls->webView->clear();
    controls->webView->setSource(
        QUrl::fromLocalFile(QString::fromStdString(TemporaryPagePath(app))));
}

// `text` and `address` go in unescaped, so they must already be valid HTML. `sameView` overrides
// the about page's base target, which is a new window.
std::string Link(const std::string& text, const std::string& address, bool sameView,
                 const char* topMargin) {
    return std::string("<div style=\"margin-top:") + topMargin + "\"><a href=\"" + address + "\"" +
           (sameView ? " target=\"_self\"" : "") + ">" + text + "</a></div>";
}

}  // namespace

void ShowEmptyWebPage(App& app) {
    // Every capture and every shown clip asks for the empty page; once it shows, writing and
    // loading it again changes nothing.
    if (app.state.emptyWebPageShown == 1) return;
    WriteTemporaryPage(app, "<body></body>");
    ShowTemporaryPage(app);
    app.state.emptyWebPageShown = 1;
}

void WriteWebPage(App& app, const std::string& page) {
    // Cleared so the next ShowEmptyWebPage writes its page again rather than returning early.
    app.state.emptyWebPageShown = 0;
    WriteTemporaryPage(app, page + "\n");
    ShowTemporaryPage(app);
}

// Builds the page as one string; the logo's relative address is looked up beside the page, where
// ShowAboutPage puts it. The help, comment and update links carry the version at their end, the
// homepage link does not.
std::string AboutPageHtml() {
    const std::string site = names::vendorSite;
    const std::string version = names::appVersion;
    return std::string(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"
               "<html><head><style type=\"text/css\">"
               "BODY{background-color:#0cf;margin-top:10px;color:#000000;"
               "font-family:arial,sans-serif;font-weight:normal;font-size:13px}"
               "A{text-decoration:none;font-family:arial,sans-serif;border:2px solid black;"
               "background-color:white;color:black;font-weight:bold;font-size:13px;"
               "padding:0 4px;width:160px}"
               "A:hover{color:#ffffff;background-color:#ff0000}"
               ".bkwh{font-size:13px;border:0px solid black;background-color:white;color:black;"
               "font-weight:bold;padding:0 2px}"
               "</style><base target=\"_blank\"></head><body>"
               "<div style=\"text-align:center;padding-top:10px\">"
               "<div style=\"margin-left:auto;margin-right:auto;border:2px solid blue;"
               "width:420px;background-color:white;padding:2px\">"
               "<div class=\"bkwh\" style=\"float:left;width:200px;font-size:13px;"
               "text-align:center;background-color:white;padding:14px\">"
               "<img src=\"TessaroLogo.jpg\" width=\"60\" height=\"74\" alt=\"Tessaro\" "
               "border=\"0\"><br>Tessaro&trade;<br>"
               "<div class=\"bkwh\" style=\"font-size:11px\">Your #1 clipboard assistant</div>"
               "</div><div style=\"float:left\"><b>version ") +
           version + "</b><hr color=\"red\" size=\"3\" noshade>" +
           Link("Tessaro Homepage", site + "index.htm", false, "0px") +
           Link("Tessaro Online Help", site + names::helpPage + version, true, "7px") +
           Link("Send Us a Comment", site + "commentform.htm?" + version, true, "7px") +
           Link("Check For New Version", site + "ckupdate.htm?" + version, true, "7px") +
           "</div><div style=\"clear:both\"></div></div></div></body></html>";
}

void OpenClickedLink(App& app, const std::string& link) {
    // Counted in UTF-16 units after conversion, so an accented letter does not count once per
    // byte; exactly 2048 still passes.
    if (QString::fromStdString(link).size() > 2048) {
        app.platform.dialogs.ShowMessage(names::appName,
                                         "Unable to Open a URL of that length from Tessaro");
        return;
    }
    const bool bareHost =
        QString::fromStdString(link).startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const std::string address = bareHost ? "http://" + link : link;
    // An address that fails the test is dropped without a message.
    if (IsOpenableAddress(address)) app.platform.shell.OpenUrl(address);
}

void ShowHelpPage(App& app) {
    QFile resource(QStringLiteral(":/tessaro/help.html"));
    // Without the resource the view keeps its present page.
    if (!resource.open(QIODevice::ReadOnly)) return;
    // Written as the temporary page, so its contents links scroll within it like any local page.
    QByteArray page = resource.readAll();
    // The placeholder is filled in before writing, since the view loads the file as it stands.
    page.replace("@VENDOR_SITE@", names::vendorSite);
    WriteWebPage(app, page.toStdString());
}

void ShowAboutPage(App& app) {
    const QImage logo(QStringLiteral(":/tessaro/logo.png"));
    if (!logo.isNull()) {
        // The logo stays beside the page once written: start-up and every visit of the
        // "Online Help" tab show this page, and need not encode it again.
        const std::string logoFile = app.state.userDataFolder + "TessaroLogo.jpg";
        std::string error;
        // Only a missing file is written, so a different logo needs the old file removed first. A
        // failed write goes unreported, and the page is still shown.
        if (!QFile::exists(QString::fromStdString(logoFile)))
            WritePictureFile(logo, PictureFormat::Jpeg, logoFile, error);
        app.state.pictureShown = 1;
    }
    WriteWebPage(app, AboutPageHtml());
}

}  // namespace tessaro
