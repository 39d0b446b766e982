-- Tables of the profile database. The program opens the file read-only.
-- os_restraint: a row is used when it is 0 or has bit 0x2 set.
-- flags: bit 0 marks a group as new (and shows its 3D link).
CREATE TABLE profile_group (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    icon TEXT NOT NULL DEFAULT '',
    os_restraint INTEGER NOT NULL DEFAULT 0,
    flags INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE profile_set_group_inclusive (
    set_id INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    visible INTEGER NOT NULL DEFAULT 1,
    sequence INTEGER NOT NULL
);
-- The sequence numbers of one parent's child groups and profiles form one
-- numbering.
CREATE TABLE profile_group_group (
    parent_id INTEGER NOT NULL,
    child_id INTEGER NOT NULL,
    sequence INTEGER NOT NULL
);
CREATE TABLE profile_group_item (
    group_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    sequence INTEGER NOT NULL
);
CREATE TABLE profile_set_item_exclusive (
    set_id INTEGER NOT NULL,
    group_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL
);
-- Ids stay below 10000; user profiles take 10000 and up.
CREATE TABLE profile_item (
    id INTEGER PRIMARY KEY CHECK (id > 0 AND id < 10000),
    name TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    icon TEXT NOT NULL DEFAULT '',
    icon_large TEXT NOT NULL DEFAULT '',
    format_ext TEXT NOT NULL, -- with its dot, as the output name ends: ".mp4"
    format_name TEXT NOT NULL,
    audio_format INTEGER NOT NULL DEFAULT 0,
    video_codec_name TEXT NOT NULL DEFAULT '',
    width INTEGER NOT NULL DEFAULT 0,
    height INTEGER NOT NULL DEFAULT 0,
    keep_ori_frame_rate INTEGER NOT NULL DEFAULT 0,
    frame_rate INTEGER NOT NULL DEFAULT 0,
    video_bitrate INTEGER NOT NULL DEFAULT 0,
    audio_codec_name TEXT NOT NULL DEFAULT '',
    sample_rate INTEGER NOT NULL DEFAULT 0,
    channel INTEGER NOT NULL DEFAULT 0,
    audio_bitrate INTEGER NOT NULL DEFAULT 0,
    extra_param TEXT NOT NULL DEFAULT '',
    video_codecs TEXT NOT NULL DEFAULT '',
    resolutions TEXT NOT NULL DEFAULT '',
    frame_rates TEXT NOT NULL DEFAULT '',
    video_bitrates TEXT NOT NULL DEFAULT '',
    audio_codecs TEXT NOT NULL DEFAULT '',
    sample_rates TEXT NOT NULL DEFAULT '',
    channels TEXT NOT NULL DEFAULT '',
    audio_bitrates TEXT NOT NULL DEFAULT '',
    os_restraint INTEGER NOT NULL DEFAULT 0,
    "3d_output" INTEGER NOT NULL DEFAULT 0,
    "3d_depth" INTEGER NOT NULL DEFAULT 0,
    "3d_switch_LR" INTEGER NOT NULL DEFAULT 0,
    flags INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE input_set (
    id INTEGER PRIMARY KEY,
    support_allfiles INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE input_set_filter (
    set_id INTEGER NOT NULL,
    filter_id INTEGER NOT NULL
);
-- extern_fmt: "*." patterns separated by ";".
CREATE TABLE input_filter (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    extern_fmt TEXT NOT NULL,
    audio_fmt INTEGER NOT NULL DEFAULT 0
);
