// Modal keyboard entry into a text field (and typed entry of number fields).
#pragma once

namespace toolkit {

void EditTextField(int fieldId, int windowId);
void EditNumberField(int fieldId, int windowId);

}  // namespace toolkit
