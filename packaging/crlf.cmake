# cmake -DINPUT=FILE -DOUTPUT=FILE -P crlf.cmake: a copy of the text with CR LF
# line ends, as Windows programs expect of a .txt file.
file(READ ${INPUT} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
