#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeWindowSystem.h"

namespace tessaro {
namespace {

using Status = ClipboardReadStatus;
using Format = ClipboardFormat;

// PriorityClipboardFormat gives 0 for an empty clipboard, the position counted from 1 for a match,
// and -1 when there is content but none of the wanted formats.
TEST(FakeClipboard, OffersWhatWasCopiedLikeARealOwner) {
    FakeClipboard clipboard;
    EXPECT_EQ(PriorityClipboardFormat(clipboard.Formats(255).value, {Format::Text}), 0);

    clipboard.Clear(0x51);
    clipboard.SetText("Grüße");
    clipboard.SetHtml("<b>Grüße</b>", "https://example.org/");
    const auto offered = clipboard.Formats(255);
    ASSERT_TRUE(offered.Got());
    EXPECT_EQ(offered.value.formats, (std::vector<Format>{Format::Text, Format::Html}));
    EXPECT_EQ(PriorityClipboardFormat(offered.value, {Format::Text}), 1);
    EXPECT_EQ(clipboard.Text(255).value, "Grüße");
    EXPECT_NE(clipboard.Html(255).value.find("SourceURL:https://example.org/\r\n<html><body>"),
              std::string::npos);
    EXPECT_EQ(clipboard.Picture(255).status, Status::NotOffered);
    EXPECT_EQ(clipboard.OwnerWindow(), 0x51u);

    // A picture copied by another program replaces everything.
    clipboard.Clear(0x52);
    clipboard.SetPicture(QImage(4, 3, QImage::Format_RGB32));
    EXPECT_EQ(PriorityClipboardFormat(clipboard.Formats(255).value, {Format::Text}), -1);
    EXPECT_EQ(clipboard.Picture(255).value.size(), QSize(4, 3));
    EXPECT_EQ(clipboard.Text(255).status, Status::NotOffered);

    clipboard.Clear(0x53);
    // Formats that the fake does not name still count as content, so the answer is -1 and not the
    // 0 of an empty clipboard.
    clipboard.othersOffered = true;
    EXPECT_EQ(PriorityClipboardFormat(clipboard.Formats(255).value, {Format::Text}), -1);
}

// A read can fail in three ways that callers must tell apart: Refused, NotOffered and NoAnswer.
TEST(FakeClipboard, OwnersCanRefuseFallSilentOrChangeTheClipboardBetweenReads) {
    FakeClipboard clipboard;
    clipboard.SetText("text");
    clipboard.SetRichText("{\\rtf1 x}");
    clipboard.refused = {Format::RichText};
    EXPECT_EQ(clipboard.RichText(255).status, Status::Refused);
    EXPECT_TRUE(clipboard.Text(255).Got());

    // The text is listed, then gone when it is read.
    clipboard.beforeRead = [&clipboard](std::optional<Format> format) {
        if (format == Format::Text) clipboard.Clear(0x60);
    };
    EXPECT_TRUE(clipboard.Formats(255).value.Has(Format::Text));
    EXPECT_EQ(clipboard.Text(255).status, Status::NotOffered);
    clipboard.beforeRead = nullptr;

    clipboard.SetText("text");
    // Silence wins over content: even the picture, which was never set, gives NoAnswer and not
    // NotOffered.
    clipboard.silent = true;
    EXPECT_EQ(clipboard.Formats(100).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Text(100).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.Picture(100).status, Status::NoAnswer);
    EXPECT_EQ(clipboard.deadlines.back(), 100);
    EXPECT_EQ(clipboard.reads.back(), std::optional<Format>(Format::Picture));
}

// The last two numbers of a window are its parent and its owner. From 3 the way goes to parent 2,
// then to owner 1, which has neither.
TEST(FakeWindowSystem, RootOwnersFollowParentsThenOwnersAndClosedWindowsAreForgotten) {
    FakeWindowSystem windows;
    windows.AddProcess(7, "/usr/bin/editor");
    windows.AddWindow(1, {"Editor", 7, 0, 0});
    windows.AddWindow(2, {"Find", 7, 0, 1});  // a dialog of the editor
    windows.AddWindow(3, {"", 7, 2, 0});      // a part of the dialog
    windows.AddWindow(8, {"Loop A", 0, 0, 9});
    windows.AddWindow(9, {"Loop B", 0, 0, 8});
    windows.foreground = 2;

    EXPECT_EQ(windows.RootOwner(3), 1u);
    EXPECT_EQ(windows.RootOwner(1), 1u);
    EXPECT_NE(windows.RootOwner(8), 0u);  // a loop in the table still ends
    EXPECT_EQ(windows.TopLevelWindows(), (std::vector<WindowId>{1, 2, 8, 9}));
    EXPECT_EQ(windows.ProgramFileOfWindow(3), "/usr/bin/editor");
    EXPECT_EQ(windows.ProgramFileOfWindow(8), "");

    // Window 3 becomes its own root once 2 is gone, but it still has a parent entry and so stays
    // out of the top-level list.
    windows.CloseWindow(2);
    EXPECT_EQ(windows.ForegroundWindow(), 0u);
    EXPECT_EQ(windows.WindowTitle(2), "");
    EXPECT_EQ(windows.RootOwner(2), 0u);
    EXPECT_EQ(windows.RootOwner(3), 3u);
    EXPECT_EQ(windows.TopLevelWindows(), (std::vector<WindowId>{1, 8, 9}));
}

}  // namespace
}  // namespace tessaro
