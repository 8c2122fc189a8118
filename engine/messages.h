#pragma once
// The program's own texts, byte for byte as the user sees them.

inline constexpr char AppTitle[] = "Quorvane";

namespace Message {
inline constexpr char NotEnoughMemory[] = "There is not enough memory available.";
// Followed directly by the one offending character.
inline constexpr char InvalidCharacter[] = "Invalid character: ";

inline constexpr char OperandsNotSeparated[] = "All variables must be seperated by an operator.";
inline constexpr char BracketNotOpened[] = "All brackets must be opened.";
inline constexpr char BracketEmpty[] = "All brackets must contain an expression.";
inline constexpr char BracketNotClosed[] = "All brackets must be closed.";
inline constexpr char NotWithoutOperand[] = "Not must be followed by an expression.";
inline constexpr char VariableNotFound[] = "Variable not found.";
inline constexpr char NoRightOperand[] = "All binary operators must have a right operand.";
inline constexpr char NoLeftOperand[] = "All binary operators must have a left operand.";
}  // namespace Message
