// The edit-text notification CTN_REALLOCTEXT: a dialog procedure cannot return its answer through
// SendMessage, so a dialog parent sets it with CTM_SETOWNERANSWER during the notification and the
// container reads it back from its instance.
#include "container/container_ops.h"
#include "frame/notify.h"

LRESULT NotifyReallocText(ContainerInstance* self) {
    return NotifyOwnerForAnswer(self->window, CTN_REALLOCTEXT,
                                reinterpret_cast<LPARAM>(&self->edit.info), &self->ownerAnswer);
}
