/*
 * Declares the message table, which findEntry needs sorted by ascending id.
 */
#pragma once
struct MessageEntry
{
    int id;
    const char16_t *text;
};
extern const MessageEntry kMessageTable[];
extern const int kMessageTableSize;
