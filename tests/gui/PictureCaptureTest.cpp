// The capture of a picture another program copied: the stored clip in the chosen encoder, its
// title and list line, the fitted picture on the "Image" tab, text first, pictures beyond the
// limits, "SaveImages" off with the picture stored by hand, duplicates and the loop rule; "As PNG"
// ticked in the options window in force before approval.
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTime>
#include <functional>

#include "CaptureFixture.h"
#include "app/events/Dispatch.h"
#include "base/Palette.h"
#include "context/Command.h"
#include "library/pictures/PictureCodec.h"
#include "ui/controls/StatusLineWidget.h"
#include "ui/indicators/PictureButton.h"
#include "ui/lists/ClipListModel.h"
#include "ui/lists/ClipListView.h"
#include "ui/options/OptionsWindow.h"
#include "ui/viewer/SelectedClip.h"
#include "ui/window/HeldDialogs.h"

namespace tessaro::test {
namespace {

// Puts pictures on a fake clipboard, announces each change through the viewer chain and compares
// what the capture leaves in the database, the clip list and the window. The tests look at the
// results straight after the announcement, without running the event loop. Database rows are read
// over a connection of their own, so they show what was really written and not what the program
// holds in memory. Titles carry only the picture's size, so the size tells one stored picture from
// another. Tests about duplicates first line themselves up with the clock, as those rules work by
// the second.
class PictureCapture : public CaptureFixture {
  protected:
    // Four quarters of different colours, so a picture shown turned or cut would show it.
    static QImage Quarters(int width, int height) {
        // A QImage made from a size alone has undefined pixels; the loops set every one. Halves
        // use integer division, so with an odd height such as 21 the upper quarters get 10 rows
        // and the lower ones 11.
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y,
                                 x < width / 2
                                     ? (y < height / 2 ? qRgb(200, 30, 30) : qRgb(30, 200, 30))
                                     : (y < height / 2 ? qRgb(30, 30, 200) : qRgb(220, 220, 40)));
        return picture;
    }
    // Another program copies `picture` alone in the editor.
    void CopyPicture(const QImage& picture) {
        // The order matters: clearing first leaves no text from an earlier copy, which would be
        // captured instead of the picture, and the change is announced last, when the picture and
        // the foreground window are in place.
        home.clipboard.Clear(kEditor);
        home.clipboard.SetPicture(picture);
        home.windows.foreground = kEditor;
        home.viewerChain.ClipboardChanged();
    }
    // The stored picture of the newest clip.
    std::vector<unsigned char> NewestStoredPicture() {
        SqlLayer reader;
        Connection connection = reader.OpenDatabase(app().settings.databasePath);
        // The highest key is the newest clip. With no row at all the result is an empty vector,
        // not a failure, so callers compare or measure what they get.
        Statement statement =
            reader.Prepare(connection, "SELECT cImage FROM cTbl ORDER BY cKey DESC LIMIT 1");
        std::vector<unsigned char> bytes;
        if (reader.Step(statement) == SQLITE_ROW) {
            // The blob belongs to the statement and is gone once that is finalized, so its bytes
            // are copied out before.
            const auto* data = static_cast<const unsigned char*>(reader.ColumnBlob(statement, 0));
            bytes.assign(data, data + reader.ColumnBytes(statement, 0));
        }
        reader.Finalize(statement);
        reader.CloseDatabase(connection);
        return bytes;
    }
    // An unreadable work file fails the test but still returns, since gtest's ASSERT macros cannot
    // be used in a function that returns a value.
    std::vector<unsigned char> WorkFileBytes() {
        std::vector<unsigned char> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(app().repository.PictureWorkFile(), bytes, error)) << error;
        return bytes;
    }
    std::string Status() { return controls().statusLine->text().toStdString(); }
    QImage ShownPicture() { return controls().pictureBox->pixmap().toImage(); }
    QColor AddItemBackground() { return controls().Button(ButtonId::AddItem)->BackColour(); }
    void Click(ButtonId id) { QTest::mouseClick(controls().Button(id), Qt::LeftButton); }
    // Copies made from here on fall into one second of the clock, whatever the machine's load.
    static void WaitForTheStartOfASecond() {
        const int msec = QTime::currentTime().msec();
        // At 640 ms it waits 360 ms for the next second; at 60 ms it returns at once, with 940 ms
        // left. The copies that follow have roughly 900 ms to finish in.
        if (msec > 100) QTest::qWait(1000 - msec);
    }
};

TEST_F(PictureCapture, ACopiedPictureIsStoredInTheChosenEncoderAndShownFittedOnTheImageTab) {
    struct Case {
        bool usePng;
        PictureFormat stored;
    };
    // Both cases copy the same picture, within one second.
    app().settings.supressDuplicates = "N";
    for (const Case& c : {Case{false, PictureFormat::Jpeg}, Case{true, PictureFormat::Png}}) {
        SCOPED_TRACE(c.usePng ? "UsePNG on" : "UsePNG off");
        app().settings.usePng = c.usePng;
        // Both cases share one database, so the second starts with the first one's row and counts
        // from there.
        const std::size_t before = StoredClips("cKey").size();
        // Starting on another tab proves that the capture itself turns to the picture; in the
        // second case the "Image" tab would otherwise still be open from the first.
        controls().viewerPanel->setCurrentIndex(kHelpTab);
        CopyPicture(Quarters(800, 600));

        const auto rows = StoredClips("cImageSW, cText, cRTFsw, cHTMLsw, cSource, cNote, cRTF");
        ASSERT_EQ(rows.size(), before + 1);
        const std::vector<std::string>& row = rows.back();
        EXPECT_EQ(row[0], "Y");
        // The title is 13 characters long and is filled up with 72 spaces to a width of 85.
        EXPECT_EQ(row[1], "Image 800x600" + std::string(85 - 13, ' '));
        // The other five columns in the order of the query: neither rich text nor HTML, the title
        // of the program copied from, and a single space each for the note and the rich text.
        EXPECT_EQ((std::vector<std::string>(row.begin() + 2, row.end())),
                  (std::vector<std::string>{"N", "N", kEditorTitle, " ", " "}));
        const std::vector<unsigned char> stored = NewestStoredPicture();
        EXPECT_EQ(stored, WorkFileBytes()) << "the encoder's bytes, encoded once";
        std::vector<unsigned char> encoded;
        std::string error;
        // Encoding the same picture again must give identical bytes. JPEG loses detail, so
        // comparing decoded pixels with the original would fail even for a correct capture; after
        // decoding only the size is compared.
        ASSERT_TRUE(EncodePicture(Quarters(800, 600), c.stored, encoded, error)) << error;
        EXPECT_EQ(stored, encoded);
        const DecodedPicture decoded = DecodePicture(stored.data(), stored.size());
        ASSERT_TRUE(decoded.ok) << decoded.error;
        EXPECT_EQ(decoded.image.size(), QSize(800, 600));

        const ClipListEntry& entry = app().clips.entries.back();
        EXPECT_EQ(entry.imageFlag(), "Y");
        EXPECT_EQ(entry.rtfFlag(), "N");
        EXPECT_EQ(entry.text(), row[1]);
        EXPECT_EQ(entry.key(), StoredClips("max(cKey)")[0][0]);
        EXPECT_EQ(controls().clipModel->LineText(0, 0).substr(0, 14), "Image 800x600 ");
        const QModelIndexList selected = controls().clipList->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].row(), 0);
        EXPECT_EQ(app().state.currentIndex, 0);
        EXPECT_EQ(app().clips.working.imageFlag, "N") << "back to text after the insert";

        // 800 x 600 shrinks to 227 x 170, centred on light grey in 530 x 170.
        EXPECT_EQ(controls().viewerPanel->currentIndex(), kImageTab);
        EXPECT_EQ(app().state.pictureShown, 1);
        const QImage shown = ShownPicture();
        ASSERT_EQ(shown.size(), QSize(530, 170));
        // The fitted picture leaves (530 - 227) / 2, about 151 pixels, free on either side, so x =
        // 150 and x = 380 lie just outside it.
        EXPECT_EQ(shown.pixelColor(150, 85), palette::colourLightGrey);
        EXPECT_EQ(shown.pixelColor(380, 85), palette::colourLightGrey);
        // The middle of the shown picture is at about (265, 85). This point is in the upper left
        // quarter, the next in the lower right, so a turned, mirrored or cropped picture would
        // give other colours.
        EXPECT_EQ(shown.pixel(160, 20), qRgb(200, 30, 30));
        EXPECT_EQ(shown.pixel(368, 150), qRgb(220, 220, 40));
        EXPECT_EQ(AddItemBackground(), palette::colourDisabledBack) << "stored already";
        EXPECT_NE(Status(), "Action Failed");
        EXPECT_EQ(TrayMenuTexts()[3].substr(0, 13), "Image 800x600");
        // The capture keeps the picture at full size, apart from the shrunken one on the tab;
        // storing by hand relies on that.
        EXPECT_EQ(app().capture.workingPicture.size(), QSize(800, 600));
    }
}

// "As PNG" in the options window acts at once: the next picture is a PNG though the options are
// never approved.
TEST_F(PictureCapture, TickingAsPngInTheOptionsStoresTheNextPictureAsPng) {
    // Starting from JPEG makes the tick the only possible cause of a PNG.
    app().settings.usePng = false;
    Dispatch(app(), Command::SelectOptions);
    auto* options = dynamic_cast<OptionsWindow*>(OptionsWindowOf(app()));
    ASSERT_NE(options, nullptr);
    QCheckBox* asPng = options->CheckBox(kSaveAsPng);
    // The click goes 8 pixels in from the left edge, onto the box itself; the middle of a wide
    // check box can lie beyond its label, where a click does nothing.
    QTest::mouseClick(asPng, Qt::LeftButton, {}, QPoint(8, asPng->height() / 2));
    CopyPicture(Quarters(64, 48));
    const std::vector<unsigned char> stored = NewestStoredPicture();
    const unsigned char pngSignature[] = {0x89, 'P', 'N', 'G'};
    // The length has to be certain first, because the comparison reads four bytes from the stored
    // picture without checking for its end.
    ASSERT_GE(stored.size(), sizeof pngSignature);
    EXPECT_TRUE(std::equal(std::begin(pngSignature), std::end(pngSignature), stored.begin()));
    EXPECT_TRUE(options->isVisible()) << "not approved";
}
// Reading a clip back decodes the stored picture and encodes it anew in the format set at that
// moment, into both the working clip and the work file. One stored clip is read under both
// settings to show that the setting at reading decides, not the one at capture.
TEST_F(PictureCapture, APictureReadBackByReadClipHoldsTheCurrentEncodersBytes) {
    CopyPicture(Quarters(64, 48));
    const std::string key = app().clips.entries.back().key();
    for (const bool usePng : {false, true}) {
        SCOPED_TRACE(usePng ? "UsePNG on" : "UsePNG off");
        app().settings.usePng = usePng;
        app().clips.workKey = key;
        ASSERT_EQ(app().repository.ReadClip(), 1);
        const std::vector<unsigned char>& read = app().clips.working.picture;
        EXPECT_EQ(read, WorkFileBytes());
        const std::vector<unsigned char> stored = NewestStoredPicture();
        // The expected bytes start from the stored picture and not from the original quarters:
        // once a picture has been through JPEG its pixels differ, and so would a new encoding.
        const DecodedPicture decoded = DecodePicture(stored.data(), stored.size());
        ASSERT_TRUE(decoded.ok);
        std::vector<unsigned char> encoded;
        std::string error;
        ASSERT_TRUE(EncodePicture(decoded.image, usePng ? PictureFormat::Png : PictureFormat::Jpeg,
                                  encoded, error));
        EXPECT_EQ(read, encoded);
    }
}

TEST_F(PictureCapture, TextBesideAPictureIsCapturedAsTextAndARefusedTextLeavesThePicture) {
    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("caption of a picture");
    home.clipboard.SetPicture(Quarters(40, 30));
    home.viewerChain.ClipboardChanged();
    EXPECT_EQ(StoredClips("cImageSW, cText").back(),
              (std::vector<std::string>{"N", "caption of a picture"}));
    EXPECT_EQ(app().state.pictureShown, 0);

    home.clipboard.Clear(kEditor);
    home.clipboard.SetText("withheld");
    // The text is still offered, but reading it fails. The capture must then fall back on the
    // picture instead of giving up.
    home.clipboard.refused.insert(ClipboardFormat::Text);
    home.clipboard.SetPicture(Quarters(40, 30));
    home.viewerChain.ClipboardChanged();
    EXPECT_EQ(StoredClips("cImageSW, substr(cText, 1, 11)").back(),
              (std::vector<std::string>{"Y", "Image 40x30"}));
}

// " Rich Text" tells of the capture that read rich text; the label must not go on telling it
// of the next copy, a picture or a plain text.
TEST_F(PictureCapture, TheStatusLineAfterACaptureSaysNothingOfTheRichTextCapturedBefore) {
    app().settings.saveHtml = true;
    struct Case {
        const char* next;
        std::function<void()> copy;
        int tab;
    };
    const Case cases[] = {
        {"a picture", [this] { CopyPicture(Quarters(40, 30)); }, kImageTab},
        {"a plain text", [this] { Copy("plain words"); }, kTextTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        home.clipboard.Clear(kEditor);
        // The case's name makes the text differ from one round to the next, so the second rich
        // text cannot be taken for a duplicate of the first.
        home.clipboard.SetText("rich words " + std::string(c.next));
        home.clipboard.SetRichText("{\\rtf1\\ansi {\\b rich} words}");
        home.viewerChain.ClipboardChanged();
        // Without this the check below could pass although the label had never spoken of rich
        // text.
        ASSERT_EQ(Status(), " Rich Text");

        c.copy();
        EXPECT_EQ(controls().viewerPanel->currentIndex(), c.tab);
        EXPECT_EQ(Status(), app().state.activeSet);
    }
}

TEST_F(PictureCapture, APictureBeyondTheLimitsIsRefusedWithAMessageAndNothingIsKept) {
    // A good picture comes first so that there is something to let go of: the refusal must clear
    // the picture held, yet leave the stored clip and its line alone.
    CopyPicture(Quarters(40, 30));
    const auto rows = StoredClips("cKey");
    const std::size_t lines = app().clips.entries.size();
    // The message has to bring a minimized window back, which is checked once it has been shown.
    app().mainWindow->showMinimized();

    home.clipboard.Clear(kEditor);
    home.clipboard.SetPictureTooLarge();
    home.viewerChain.ClipboardChanged();

    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].title, "Tessaro");
    EXPECT_EQ(home.dialogs.shown[0].text,
              "The picture on the clipboard is too large to capture: Tessaro takes pictures of "
              "up to 100 megapixels and 400 MB. Nothing was stored.");
    EXPECT_FALSE(app().mainWindow->isMinimized());
    EXPECT_EQ(StoredClips("cKey"), rows);
    EXPECT_EQ(app().clips.entries.size(), lines);
    EXPECT_EQ(app().state.pictureShown, 0);
    EXPECT_TRUE(app().capture.workingPicture.isNull()) << "the earlier picture is let go";
    EXPECT_FALSE(app().capture.storedContent) << "nothing to take over";
    EXPECT_EQ(app().state.collecting, 1);
}

TEST_F(PictureCapture, WithSaveImagesOffThePictureIsShownAndTheAddItemButtonStoresItWhole) {
    Copy("a text before");
    app().settings.saveImages = "N";
    CopyPicture(Quarters(800, 600));

    EXPECT_EQ(StoredTexts(), std::vector<std::string>{"a text before"});
    EXPECT_EQ(controls().clipModel->LineCount(), 1);
    EXPECT_EQ(controls().viewerPanel->currentIndex(), kImageTab);
    EXPECT_EQ(ShownPicture().pixel(160, 20), qRgb(200, 30, 30));
    // Cyan marks a picture that is not stored yet; after an automatic capture the same button has
    // the disabled colour.
    EXPECT_EQ(AddItemBackground(), palette::colourCyan) << "the picture can be stored by hand";
    EXPECT_NE(Status(), "Action Failed");

    Click(ButtonId::AddItem);
    EXPECT_EQ(Status(), "Image Saved");
    // Storing by hand must not leave automatic saving switched on; the copy of 50 x 40 further
    // down, which adds no row, depends on it.
    EXPECT_EQ(app().settings.saveImages, "N");
    ASSERT_EQ(StoredClips("cKey").size(), 2u);
    EXPECT_EQ(StoredClips("substr(cText, 1, 14)").back()[0], "Image 800x600 ")
        << "stored at its full size, not at the size shown";
    const std::vector<unsigned char> stored = NewestStoredPicture();
    EXPECT_EQ(DecodePicture(stored.data(), stored.size()).image.size(), QSize(800, 600));
    EXPECT_EQ(controls().clipModel->LineCount(), 2);

    // The same picture is not stored twice by the button.
    Click(ButtonId::AddItem);
    EXPECT_EQ(Status(), "Invalid Selection");
    EXPECT_EQ(StoredClips("cKey").size(), 2u);

    // The next picture from the clipboard can be stored again, also from the picture popup.
    CopyPicture(Quarters(50, 40));
    // Still two rows: the new picture is only shown until the command below stores it.
    EXPECT_EQ(StoredClips("cKey").size(), 2u);
    RunCommand(app(), Command::SaveImageInClipList);
    EXPECT_EQ(app().settings.saveImages, "N");
    EXPECT_EQ(StoredClips("substr(cText, 1, 11)").back()[0], "Image 50x40");
}

// "Add Item to Active Clip Set" stores the last clipboard picture only while a picture clip on
// line 1 is shown on the "Image" tab with "SaveImages" off.
TEST_F(PictureCapture, TheAddItemMenuCommandStoresTheClipboardPictureFromLineOne) {
    CopyPicture(Quarters(60, 40));
    Copy("a text on line 0");
    app().settings.saveImages = "N";
    CopyPicture(Quarters(50, 40));
    ASSERT_EQ(StoredClips("cKey").size(), 2u);

    for (const int line : {0, 1}) {
        // Clearing first leaves exactly one line selected, and the clip must be shown before the
        // command runs, as the command goes by what is on view.
        controls().clipList->ClearLineSelection();
        controls().clipList->SelectLine(line);
        ShowSelectedClip(app());
        RunCommand(app(), Command::AddItemToSet);
    }
    EXPECT_EQ(Status(), "Image Saved");
    EXPECT_EQ(app().settings.saveImages, "N");
    EXPECT_EQ(
        StoredClips("substr(cText, 1, 11)"),
        (std::vector<std::vector<std::string>>{{"Image 60x40"}, {"a text on l"}, {"Image 50x40"}}));
}

TEST_F(PictureCapture, TheSamePictureSizeWithinOneSecondIsStoredOnceWithDuplicatesSuppressed) {
    struct Case {
        std::string setting;
        std::size_t stored;
    };
    for (const Case& c : {Case{"Y", 1}, Case{"N", 2}}) {
        SCOPED_TRACE("SupressDuplicates " + c.setting);
        app().settings.supressDuplicates = c.setting;
        // The key left by the case before is forgotten, so that its copies do not count towards
        // the loop rule here.
        app().capture.loopKey.clear();
        const std::size_t before = StoredClips("cKey").size();
        WaitForTheStartOfASecond();
        // The height grows with the rows already stored, so the cases never share a size: "Y"
        // copies 30 x 20 twice and keeps one, then "N" copies 30 x 21 twice and keeps both.
        CopyPicture(Quarters(30, 20 + static_cast<int>(before)));
        CopyPicture(Quarters(30, 20 + static_cast<int>(before)));
        EXPECT_EQ(StoredClips("cKey").size(), before + c.stored);
        // A suppressed duplicate is still shown, though no row is added for it.
        EXPECT_EQ(app().state.pictureShown, 1);
    }
    // A second later the same picture counts as new.
    const std::size_t before = StoredClips("cKey").size();
    app().settings.supressDuplicates = "Y";
    const QImage picture = Quarters(30, 10);
    WaitForTheStartOfASecond();
    CopyPicture(picture);
    // A full 1000 ms always reaches the next second of the clock, wherever in its second the first
    // copy fell.
    QTest::qWait(1000);
    CopyPicture(picture);
    EXPECT_EQ(StoredClips("cKey").size(), before + 2);
}

TEST_F(PictureCapture, TwentyOnePicturesOfOneSizeWithinASecondShowTheLoopMessageAndEnd) {
    const QImage picture = Quarters(16, 12);
    WaitForTheStartOfASecond();
    // Twenty equal copies are still tolerated; the next one sets off the rule. All 21 must fall
    // into one second, hence the small picture and the wait before.
    for (int copy = 0; copy < 20; ++copy) CopyPicture(picture);
    EXPECT_TRUE(home.dialogs.shown.empty());
    EXPECT_TRUE(home.process.exitCodes.empty());

    CopyPicture(picture);
    ASSERT_EQ(home.dialogs.shown.size(), 1u);
    EXPECT_EQ(home.dialogs.shown[0].title, "Tessaro");
    EXPECT_EQ(home.dialogs.shown[0].text,
              "Duplicate Clip Loop detected. Program paused to avoid data corruption.\n\rWe will "
              "now enter an error recording routine.");
    // The exit is only recorded by the test's process object, so the test goes on and can check
    // that a single row was stored for all the copies.
    EXPECT_EQ(home.process.exitCodes, std::vector<int>{0});
    EXPECT_EQ(StoredClips("substr(cText, 1, 11)"),
              (std::vector<std::vector<std::string>>{{"Image 16x12"}}));
}

}  // namespace
}  // namespace tessaro::test
