-- Sample heads and lines for the demo, written in UTF-8 here and converted
-- to code page 950 (Big5) before it reaches the database, whose text
-- columns hold the bytes as they are.
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('TPE01', '台北門市側賣頭');
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('TXG02', '台中門市側賣頭');
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('KHH03', '高雄門市側賣頭');
insert into VELMORA_M (HEAD_NO, HEAD_NAME) values ('促銷A', '年終促銷專區');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('TPE01', '01', '每日開店前檢查商品陳列與價格標示');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('TPE01', '02', '熱銷商品置於側賣頭上層');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('TPE01', '03', '每週一更換促銷海報');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('TXG02', '01', '補貨後拍照回報區經理');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('KHH03', '01', '季節商品優先陳列');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('KHH03', '02', '過期品當日下架');
insert into VELMORA_S (HEAD_NO, LINE_NO, LINE_NAME) values ('促銷A', '01', '滿千送百活動說明卡');
commit;
