// The clipboard outliving its owner: when the program that owns the clipboard goes away, the
// content the capture stored from it goes back on the clipboard with the formats of its clip,
// and never content that was not stored or that has changed since.
#include <functional>

#include "CaptureFixture.h"

namespace tessaro::test {
namespace {

// Plays a clipboard owner that disappears and checks what Tessaro writes in answer. A case first
// brings the clipboard and the capture into some state; then the owner's end is reported through
// the clipboard monitor, and the simulated clipboard's list of writes shows whether a takeover
// happened and with which formats. Counts of writes, stored clips and viewer notifications are
// taken just before the report, so the checks see only its effects. A takeover also travels
// through the viewer chain like a foreign copy, and must reach the other viewer without being
// stored a second time.
class ClipboardTakeover : public CaptureFixture {
  protected:
    static constexpr WindowId kOther = 0x620;

    void SetUp() override {
        CaptureFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the window would be added to a fixture that is half built.
        if (HasFatalFailure()) return;
        AddProgramWindow(kOther, "Other - Program", 62, "/usr/bin/other");
    }

    // The program that owns the clipboard ends and its content goes with it. When Tessaro
    // writes in answer, the server tells every viewer of the new owner, as of any owner.
    void OwnerGoesAway() {
        // The content vanishes without a ClipboardChanged, unlike a deliberate emptying, so the
        // report is the first that Tessaro hears of it. The writes are counted before the report;
        // only a write made in answer to it sends the notification below.
        home.clipboard.Clear(0);
        const std::size_t writes = home.clipboard.writes.size();
        home.clipboardMonitor.ReportOwnerGone();
        if (home.clipboard.writes.size() > writes) home.viewerChain.ClipboardChanged();
    }

    // Another program copies text and rich text.
    void CopyRich(const std::string& text, const std::string& rtf) {
        home.clipboard.Clear(kEditor);
        home.clipboard.SetText(text);
        home.clipboard.SetRichText(rtf);
        home.windows.foreground = kEditor;
        // Comes last because the viewers read the clipboard as soon as they are told: both formats
        // and the foreground window have to be in place by then.
        home.viewerChain.ClipboardChanged();
    }
};

TEST_F(ClipboardTakeover, OnlyTheStoredLatestContentGoesBackWithTheFormatsOfItsClip) {
    const std::string rtf = "{\\rtf1\\ansi {\\b taken} over}";
    struct Case {
        std::string name;
        // What happens up to the owner going away; `text` is what it copies.
        std::function<void(const std::string& text)> happen;
        bool takenOver;
        bool withRichText = false;
        // False: another program holds the clipboard when the report of the gone owner comes.
        bool emptiedByGoing = true;
    };
    const std::vector<Case> cases = {
        {"a stored text", [&](const std::string& text) { Copy(text); }, true},
        {"a stored text with its rich text",
         [&](const std::string& text) {
             app().settings.saveHtml = true;
             CopyRich(text, rtf);
         },
         true, true},
        {"rich text on offer that the clip does not keep",
         [&](const std::string& text) { CopyRich(text, rtf); }, true},
        {"a combined capture: the piece copied, not the joined clip",
         [&](const std::string& text) {
             // The text expected back is the bare `text` of this copy, so a takeover that wrote
             // the joined text of the combined clip would fail the comparison below.
             app().state.combineMode = 1;
             app().capture.combinedText.clear();
             Copy(text);
         },
         true},
        {"a copy in an excluded program",
         [&](const std::string& text) {
             app().settings.omitFrom = "other";
             Copy(text, kOther);
         },
         false},
        {"a repeat, dropped",
         [&](const std::string& text) {
             // The same text is stored from the first copy, yet nothing may go back: the latest
             // content on the clipboard came from the second copy, and that one was dropped.
             Copy(text);
             Copy(text, kOther);
         },
         false},
        {"text the owner refuses to hand over",
         [&](const std::string& text) {
             home.clipboard.refused.insert(ClipboardFormat::Text);
             Copy(text);
         },
         false},
        {"a picture shown but not stored (\"SaveImages\" off)",
         [&](const std::string&) {
             app().settings.saveImages = "N";
             home.clipboard.Clear(kEditor);
             home.clipboard.SetPicture(QImage(4, 4, QImage::Format_RGB888));
             home.viewerChain.ClipboardChanged();
         },
         false},
        {"collecting off",
         [&](const std::string& text) {
             Copy(text);
             app().collector.Monitor().ToggleCollecting();
         },
         false},
        {"collecting off and on again, the clipboard unseen meanwhile",
         [&](const std::string& text) {
             // Two toggles leave the collecting flag as it was, so the flag alone cannot tell this
             // case from the first one. The gap itself has to end the claim on the stored text.
             Copy(text);
             app().collector.Monitor().ToggleCollecting();
             app().collector.Monitor().ToggleCollecting();
         },
         false},
        {"the clipboard emptied on purpose",
         [&](const std::string& text) {
             Copy(text);
             // Here the viewers are told of the empty clipboard before the owner is reported gone,
             // which is what separates this case from OwnerGoesAway on its own.
             home.clipboard.Clear(0);
             home.viewerChain.ClipboardChanged();
         },
         false},
        {"a newer owner that did not answer",
         [&](const std::string& text) {
             Copy(text);
             home.clipboard.Clear(kOther);
             home.clipboard.SetText("newer " + text);
             home.clipboard.silent = true;
             home.viewerChain.ClipboardChanged();
         },
         false},
        {"a newer owner not yet announced",
         [&](const std::string& text) {
             // No ClipboardChanged follows, so the stored text is still the last one Tessaro has
             // heard of. The report then comes while kOther holds newer content, which must not be
             // overwritten.
             Copy(text);
             home.clipboard.Clear(kOther);
             home.clipboard.SetText("newer " + text);
         },
         false, false, false},
    };
    int number = 0;
    for (const Case& c : cases) {
        // The running number makes each text new, for example "copied, case 1" and then "copied,
        // case 2"; a text carried over from an earlier case could be dropped as a repeat.
        const std::string text = "copied, case " + std::to_string(++number);
        c.happen(text);
        // The clipboard answers again before the report, so a takeover that stays away is due to
        // what was captured and not to a read that fails at that moment.
        home.clipboard.silent = false;
        home.clipboard.refused.clear();
        const std::vector<std::string> stored = StoredTexts();
        const std::size_t lines = app().clips.entries.size();
        const std::size_t writes = home.clipboard.writes.size();
        const int notices = otherViewer.notifications;
        if (c.emptiedByGoing)
            OwnerGoesAway();
        else
            home.clipboardMonitor.ReportOwnerGone();

        if (c.takenOver) {
            // An ASSERT, because back() below needs at least one write.
            ASSERT_EQ(home.clipboard.writes.size(), writes + 1) << c.name;
            const ClipboardContent& written = home.clipboard.writes.back();
            EXPECT_EQ(written.text, text) << c.name;
            // Rich text is expected only where the clip kept it. In the third case it was on offer
            // with saveHtml off, so the write must carry none.
            EXPECT_EQ(written.rtf, c.withRichText ? std::optional<std::string>(rtf) : std::nullopt)
                << c.name;
            EXPECT_EQ(written.html.has_value(), c.withRichText) << c.name;
            if (written.html) {
                // CopyRich offers no HTML, so this HTML has to be made from the rich text; its
                // bold run, \b, must survive as a font weight of 700.
                EXPECT_NE(written.html->find("font-weight:700"), std::string::npos)
                    << *written.html;
            }
            EXPECT_FALSE(written.picture) << c.name;
            EXPECT_EQ(home.clipboard.Text(0).value, text) << c.name;
            EXPECT_EQ(otherViewer.notifications, notices + 1) << c.name << ": the new owner";
        } else {
            EXPECT_EQ(home.clipboard.writes.size(), writes) << c.name;
            EXPECT_EQ(home.clipboard.OwnerWindow(), c.emptiedByGoing ? 0 : kOther) << c.name;
        }
        EXPECT_EQ(StoredTexts(), stored) << c.name << ": nothing stored again";
        EXPECT_EQ(app().clips.entries.size(), lines) << c.name;

        app().settings.saveHtml = false;
        app().settings.saveImages = "Y";
        app().settings.omitFrom.clear();
        app().state.combineMode = 0;
        // Two of the cases can reach this point with collecting off or on by toggling, so the flag
        // is tested first: a toggle without the test would switch collecting off for the next
        // case.
        if (app().state.collecting == 0) app().collector.Monitor().ToggleCollecting();
    }
}

// A stored picture goes back alone, at its full size, as the clip that holds it leaves it.
TEST_F(ClipboardTakeover, AStoredPictureGoesBackAlone) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    home.clipboard.Clear(kEditor);
    home.clipboard.SetPicture(picture);
    home.viewerChain.ClipboardChanged();
    // Makes sure the picture really was stored; otherwise the takeover below would have nothing to
    // go back to.
    ASSERT_EQ(StoredClips("cImageSW").back()[0], "Y");
    const std::size_t clips = StoredClips("cKey").size();

    OwnerGoesAway();

    ASSERT_EQ(home.clipboard.writes.size(), 1u);
    const ClipboardContent& written = home.clipboard.writes.back();
    EXPECT_FALSE(written.text);
    EXPECT_FALSE(written.rtf);
    ASSERT_TRUE(written.picture);
    // QImage compares size and pixels, so a reduced copy of the 40 by 30 picture would not pass.
    EXPECT_EQ(*written.picture, picture);
    EXPECT_EQ(StoredClips("cKey").size(), clips) << "our own write is not captured";
}

}  // namespace
}  // namespace tessaro::test
