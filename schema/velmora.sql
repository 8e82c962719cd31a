-- Velmora's tables: one head per row of VELMORA_M, its lines in VELMORA_S.
-- The database is created with the default character set NONE, so 8-bit
-- text (Big5 on the users' systems) is stored byte for byte as given.
-- Statements end with ';'; lines starting with '--' are comments.

create table VELMORA_M (
  HEAD_NO varchar(20) not null primary key,
  HEAD_NAME varchar(50)
);

-- No primary key: two identical lines must be possible.
create table VELMORA_S (
  HEAD_NO varchar(20) not null,
  LINE_NO varchar(2) not null,
  LINE_NAME varchar(100)
);

-- Every line follow reads the lines of one head.
create index VELMORA_S_HEAD_NO on VELMORA_S (HEAD_NO);
