#pragma once
// A session of the library's own classes with one dialog description.
#include <gtest/gtest.h>

#include "base/cmd_line_parser.h"
#include "dialog/control_type_table.h"
#include "dialog/ctrl_list_item.h"
#include "dialog/dlg_frame.h"
#include "dialog/dlg_page.h"
#include "frame/session_instance.h"

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateSession(GetModuleHandle(nullptr))); }
    void TearDown() override { DestroySession(); }

    DlgFrame& Dialog() { return *Session().dialog; }
    DlgPage& Current() { return *Dialog().CurrentPage(); }

    void NewDialog(const char* title, int width, const char* options = "") {
        RealCmdLineParser parsed{StringBuffer(options)};
        ASSERT_EQ(Dialog().NewDialog(StringBuffer(title), width, parsed), 1);
    }

    // A control on the current page, with an optional width and height.
    CtrlListItem* Add(const char* type, const char* name = "", const char* text = "", int width = 0, int height = 0) {
        EXPECT_EQ(Dialog().NewControl(StringBuffer(type), StringBuffer(name), StringBuffer(text)), 1) << type;
        CtrlListItem* c = Dialog().FindControl(StringBuffer());
        if (c && width) c->SetWidth(static_cast<uint16_t>(width));
        if (c && height) c->SetHeight(static_cast<uint16_t>(height));
        return c;
    }

    void AddItems(CtrlListItem* c, std::initializer_list<const char*> items) {
        for (const char* text : items) {
            RealCmdLineParser parsed{StringBuffer(text)};
            // Frames and groups answer the new item's number, the others 1.
            bool numbered = c->Type() == CtrlType::Frame || c->Type() == CtrlType::Group;
            int expected = numbered ? c->ItemCount() + 1 : 1;
            ASSERT_EQ(c->SetItem(parsed, StringBuffer()), expected);
        }
    }
};
