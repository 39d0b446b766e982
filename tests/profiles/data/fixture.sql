-- Awkward rows for the reader. Set 1 is the one the tests load; set 2 only
-- carries an exclusion that must not touch set 1.
INSERT INTO profile_group (id, name, description, icon, os_restraint, flags) VALUES
  (1, 'All Profiles', 'Every profile', 'g_all.png', 0, 0),
  (2, 'Recent Used', 'Chosen lately', 'g_recent.png', 0, 0),
  (3, 'User Defined', 'Saved by the user', 'g_user.png', 0, 0),
  (4, 'Video', 'Common video', 'g_video.png', 0, 1),
  (5, 'Nested', 'Reached only as a child', 'g_nested.png', 0, 0),
  (6, 'Other System', 'Restricted to another system', 'g_other.png', 1, 0),
  (7, 'Both Systems', 'os_restraint 6', 'g_both.png', 6, 0),
  (8, 'Cycle A', 'Holds Cycle B', 'g_a.png', 0, 0),
  (9, 'Cycle B', 'Holds Cycle A', 'g_b.png', 0, 0),
  (10, 'Twice', 'Shares a profile with Video', 'g_twice.png', 0, 0),
  (11, 'Crowded', 'Equal and negative sequence numbers', 'g_crowded.png', 0, 0),
  (12, 'All Profiles ', 'A trailing blank makes it plain', 'g_plain.png', 0, 0);

INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES
  (1, 1, 1, 0),
  (1, 2, 1, 1),
  (1, 3, 1, 2),
  (1, 4, 1, 3),
  (1, 5, 0, 4),
  (1, 6, 1, 5),
  (1, 7, 1, 6),
  (1, 8, 1, 7),
  (1, 9, 0, 8),
  (1, 10, 1, 9),
  (1, 11, 1, 10),
  (1, 12, 1, 11),
  (2, 4, 1, 0);

-- Video: child Nested at 0, profile 101 at 1, profile 102 at 2; Nested holds
-- 103 at 0 and 101 at 1: flattened 103, 101, 102.
INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES
  (4, 5, 0),
  (6, 5, 0),
  (8, 9, 1),
  (9, 8, 0),
  (11, 5, -1);

INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES
  (5, 103, 0),
  (4, 101, 1),
  (5, 101, 1),
  (4, 102, 2),
  (6, 104, 0),
  (7, 105, 3),
  (7, 106, 7),
  (8, 107, 0),
  (9, 108, 1),
  (10, 101, 0),
  (10, 102, 5),
  (4, 109, 12),
  (11, 110, 0),
  (11, 111, 0),
  (11, 112, -3),
  (12, 102, 0);

INSERT INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES
  (1, 10, 102),
  (2, 4, 101);

INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name, audio_format,
  video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name,
  sample_rate, channel, audio_bitrate, extra_param, video_codecs, resolutions, frame_rates, video_bitrates,
  audio_codecs, sample_rates, channels, audio_bitrates, os_restraint, "3d_output", "3d_depth", "3d_switch_LR",
  flags) VALUES
  (101, '  MP4 (H.264) ', ' Plain MP4 ', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, 'libx264', 320, 240, 0, 25000,
   800000, 'aac', 44100, 2, 128000, '-preset veryfast', 'libx264$H.264,mpeg4$MPEG-4', '320*240,640*480',
   '25000$25,30000$30', '800000$800k', 'aac$AAC', '44100$44.1k', '2$Stereo', '128000$128k', 0, 1, 10, 1, 4),
  (102, 'MKV', 'Matroska', 'p.png', 'p_l.png', 'mkv', 'matroska', 0, 'libx264', 0, 0, 1, 0, 0, 'aac',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 2, 0),
  (103, 'Nested Only', '', 'p.png', 'p_l.png', 'avi', 'avi', 0, 'mpeg4', 0, 0, 0, 0, 0, 'libmp3lame',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (104, 'In Restricted Group', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (105, 'Restraint Six', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 6, 0, 0, 0, 0),
  (106, 'Restraint Four', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 4, 0, 0, 0, 0),
  (107, 'Cycle A Item', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (108, 'Cycle B Item', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (109, 'Far Sequence', '', 'p.png', 'p_l.png', 'mp3', 'mp3', 1, '', 0, 0, 0, 0, 0, 'libmp3lame',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (110, 'Crowded One', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (111, 'Crowded Two', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (112, 'Crowded Negative', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0),
  (113, 'Unlisted', '', 'p.png', 'p_l.png', 'mp4', 'mp4', 0, '', 0, 0, 0, 0, 0, '',
   0, 0, 0, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0);

INSERT INTO input_set (id, support_allfiles) VALUES (1, 0), (2, 1), (3, 0), (4, 0);
INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES
  (1, 'MPEG-4 Video', '*.mp4;*.m4v', 0),
  (2, 'MP3 Audio', '*.mp3', 1),
  (3, 'WAV Audio', '*.wav', 1),
  (4, 'No Extension', '*.mov;', 0);
INSERT INTO input_set_filter (set_id, filter_id) VALUES
  (1, 1), (1, 2),
  (2, 1),
  (3, 1), (3, 2), (3, 3),
  (4, 4);
