#ifndef TRANSCORE_H
#define TRANSCORE_H

/* The conversion engine. One conversion at a time, process-wide. Callbacks
   run on the engine's own threads. */

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*fc_prog_callback)(double seconds);
typedef void (*fc_exit_callback)(int code);
/* BGR, rows padded to 4 bytes. */
typedef void (*fc_preview_callback)(unsigned char* pixels, int width, int height, double seconds);
typedef void (*fc_log_callback)(const char* text);

void fc_set_prog_callback(fc_prog_callback callback);
void fc_set_exit_callback(fc_exit_callback callback);
void fc_set_preview_callback(fc_preview_callback callback);
void fc_set_log_callback(fc_log_callback callback);

/* 0 when the conversion has started; it then ends through the exit
   callback (0 = success). Non-zero when it could not start. */
int fc_start(int argc, char** argv);

/* Ends the running conversion, letting the program finish its file where it
   can. Returns once no callback can fire any more: 1 when a conversion was
   interrupted, 0 when none ran. The exit callback is not called for it. */
int fc_stop(void);

void fc_toggle_preview(void);

/* What the user was told of the next conversion's output when the run began
   (the answer's codes are CO_NAME_* of the records): its name led to no file
   (1), or to the file device/inode, last changed at changed_sec and
   changed_nsec, that the user agreed to replace (2); file is where the name
   led. The next fc_start holds to it, at its start and at its end, and then
   forgets it: a file that came under a free name since, or took the place of
   the one agreed to, is not touched and the conversion fails with the
   reason. Without it (0) fc_start judges the name itself, as a caller that
   asked nobody wants. */
void fc_expect_output(int answer, const char* file, unsigned long long device, unsigned long long inode,
                      long long changed_sec, long long changed_nsec);

/* Why the last conversion failed or could not start, one line for the user;
   empty when it did not fail. Ready when the exit callback runs or fc_start
   has returned non-zero. Copies at most size - 1 bytes and a terminator;
   returns the whole text's length. */
int fc_last_error(char* text, int size);

#ifdef __cplusplus
}
#endif

#endif
