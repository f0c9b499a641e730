// The container's record messages, answered by record_window.cpp: each unpacks its parameters,
// runs the record store's operation, hands what must be shown to the current view and then tells
// the owner what changed. Results as the public header gives them.
#pragma once
#include <windows.h>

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
// CTI_SORTCOMPARE with records present: sorts the records with the comparison (user data 0) and
// clears the list layouts and the first-shown caches; a failure is ignored and keeps the order.
// The records keep their present order: no sort step runs.
void SortRecordsWith(ContainerInstance* self, ContainerCompareProc compare);

// CTM_EXPANDTREE and CTM_COLLAPSETREE: one record, or every record for 0.
LRESULT OnExpandTree(ContainerInstance* self, WPARAM record, LPARAM);
LRESULT OnCollapseTree(ContainerInstance* self, WPARAM record, LPARAM);
