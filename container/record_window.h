// The container's record messages, answered by record_window.cpp: each unpacks its parameters,
// runs the record store's operation, hands what must be shown to the current view and then tells
// the owner what changed. Results as the public header gives them.
#pragma once
#include <windows.h>

#include "container/record_ops.h"
#include "tarnlib.h"

struct ContainerInstance;

LRESULT OnAllocRecords(ContainerInstance* self, WPARAM extraBytes, LPARAM count);
LRESULT OnInsertRecords(ContainerInstance* self, WPARAM firstRecord, LPARAM insertInfo);
LRESULT OnRemoveRecords(ContainerInstance* self, WPARAM recordArray, LPARAM countAndFlags);
LRESULT OnFreeRecords(ContainerInstance* self, WPARAM recordArray, LPARAM count);
LRESULT OnQueryRecord(ContainerInstance* self, WPARAM record, LPARAM commandAndOrder);
LRESULT OnQueryRecordInfo(ContainerInstance* self, WPARAM recordArray, LPARAM count);
LRESULT OnInvalidateRecord(ContainerInstance* self, WPARAM recordArray, LPARAM countAndBits);
LRESULT OnDrawRecord(ContainerInstance* self, WPARAM record, LPARAM);
// CTM_EXPANDTREE and CTM_COLLAPSETREE: one record, or every record for 0.
LRESULT OnExpandTree(ContainerInstance* self, WPARAM record, LPARAM);
LRESULT OnCollapseTree(ContainerInstance* self, WPARAM record, LPARAM);

// For the other message handlers: the rules the record store works under for the window as it is
// now (selection type, view, styles), and the telling of the owner from an operation's events, one
// notification per event in order. The owner may call back, even destroy the container, while it
// is told: before each send the container and the record are looked up again.
StoreRules RulesOf(ContainerInstance* self, HWND window);
void TellOwner(ContainerInstance* self, HWND window, const RecordEvents& events);
