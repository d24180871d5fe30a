/*
 * Writes the decoded picture held in the app state to a file the user names. Control runs from the
 * picture check through the save dialog, the choice of format and the overwrite question to the
 * encoder. A step that fails or is declined ends the save with the same status text.
 */
#include "actions/filesout/PictureFile.h"

#include <QFile>
#include <QString>

#include "actions/filesout/SaveFileQuestions.h"
#include "base/FixedNames.h"
#include "context/App.h"
#include "library/pictures/PictureCodec.h"
#include "ui/controls/StatusLine.h"

namespace tessaro {
namespace {

constexpr char kPictureFilter[] = "JPEG image (*.JPG)|*.jpg|PNG Image (*.PNG)|*.png";
// Counts from zero in the filter list above, so it must change if the entries are reordered.
constexpr int kPngFilter = 1;

void ShowNotSaved(App& app) {
    ShowStatusText(app, "Not Saved", palette::colourWhite, palette::colourRed);
}

// The ending of the name, lower case, with its dot; empty when the name has none.
QString EndingOf(const std::string& path) {
    // The folders are cut off first, so "/a.b/pic" has no ending.
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? QString()
                                    : QString::fromStdString(name.substr(dot)).toLower();
}

}  // namespace

void SavePictureAsFile(App& app) {
    AppState& state = app.state;
    state.pictureShown = state.decodedPicture.isNull() ? 0 : 1;
    if (state.pictureShown == 0) {
        ShowNotSaved(app);
        return;
    }
    Dialogs& dialogs = app.platform.dialogs;
    const SaveFileChoice choice =
        dialogs.ChooseFileToSave("Select Filename", kPictureFilter, "*.*");
    if (choice.path.empty()) {
        ShowNotSaved(app);
        return;
    }
    // A name that says .png or .jpg gets that format; otherwise the filter chosen decides, and a
    // name without an ending gets the filter's.
    std::string path = choice.path;
    const QString ending = EndingOf(path);
    PictureFormat format =
        choice.filterIndex == kPngFilter ? PictureFormat::Png : PictureFormat::Jpeg;
    // With the JPEG filter chosen, "a.png" is still written as PNG, while a bare "a" becomes
    // "a.jpg".
    if (ending == QStringLiteral(".png"))
        format = PictureFormat::Png;
    else if (ending == QStringLiteral(".jpg") || ending == QStringLiteral(".jpeg"))
        format = PictureFormat::Jpeg;
    else if (ending.isEmpty())
        path += format == PictureFormat::Png ? ".png" : ".jpg";

    const QString file = QString::fromStdString(path);
    // This check needs the finished name: "photo" may just have become "photo.jpg", which can
    // exist although the user never typed it.
    if (QFile::exists(file)) {
        if (dialogs.AskYesNo(names::appName, "Do you wish to overwrite " + path) !=
            DialogAnswer::Yes) {
            ShowNotSaved(app);
            return;
        }
    }
    std::string error;
    if (!WritePictureFile(state.decodedPicture, format, path, error)) {
        ShowNotSaved(app);
        return;
    }
    ShowStatusText(app, "Image Saved", palette::colourWhite, palette::colourBlack);
}

}  // namespace tessaro
