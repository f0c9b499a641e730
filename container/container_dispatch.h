// The container's private messages are handed out by subject: the window procedure first offers a
// message to each handler below; each returns true when the message is its own, with its result.
#pragma once
#include <windows.h>

struct ContainerInstance;

// Record emphasis and the add-mode blink timer (emphasis_messages.cpp).
bool HandleEmphasisMessage(ContainerInstance* self, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT& result);
// Records (record_messages.cpp).
bool HandleRecordMessage(ContainerInstance* self, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam, LRESULT& result);
// Detail columns (column_messages.cpp).
bool HandleColumnMessage(ContainerInstance* self, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam, LRESULT& result);
