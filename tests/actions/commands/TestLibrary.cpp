// A small outside library for the tests of the library calls: functions that take two texts
// and write their answer into the caller's buffer, and one that adds two numbers.
#include <cstdlib>
#include <cstring>

extern "C" {

// Writes text1, "|" and text2.
int korva_echo(const char* text1, const char* text2, char* answer)
{
    std::strcpy(answer, text1);
    std::strcat(answer, "|");
    std::strcat(answer, text2);
    return int(std::strlen(answer));
}

// Writes nothing.
int korva_silent(const char*, const char*, char*) { return 0; }

// Writes as many "x" as text1 says, then a zero; "full" fills the first 1,000,000 bytes.
int korva_fill(const char* text1, const char*, char* answer)
{
    const size_t count = std::strcmp(text1, "full") == 0 ? 1000000 : size_t(std::atol(text1));
    std::memset(answer, 'x', count);
    if (count < 1000000)
        answer[count] = '\0';
    return int(count);
}

int korva_add(int a, int b) { return a + b; }
}
