<?xml version="1.0" encoding="UTF-8"?>
<!-- Report definition of the session summary web page: one line per step. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text" encoding="UTF-8"/>
  <xsl:param name="QN" select="'Q0'"/>

  <xsl:template match="/">
    <xsl:variable name="questions" select="ROOT/SESSION/QUESTIONS/question"/>
    <xsl:variable name="count" select="concat('NumberOfQuestions(', count(ROOT/SESSION/QUESTIONS/*), ')')"/>
    <xsl:variable name="list">
      <xsl:text>QuestionList(</xsl:text>
      <xsl:for-each select="$questions"><xsl:value-of select="concat(@id, '.')"/></xsl:for-each>
      <xsl:text>)</xsl:text>
    </xsl:variable>
    <xsl:text># session summary web page&#10;</xsl:text>
    <xsl:text>root_session_html_filelist.xsl, Session_01data.xml, outrepaired/_files/filelist.xml&#10;</xsl:text>
    <xsl:text>root_session_html.xsl, Session_01data.xml, outrepaired/top.htm&#10;</xsl:text>
    <xsl:text>root_session_html_sheet1.xsl, Session_01data.xml, outrepaired/_files/sheet1.htm&#10;</xsl:text>
    <xsl:value-of select="concat('root_session_html_sheetN.xsl, Session_01data.xml, outrepaired/_files/sheet%1.htm, param-QN-%1, beginwithsheet(2), ', $count, ', ', $list, '&#10;')"/>
    <xsl:text>root_session_html_tabstrip.xsl, Session_01data.xml, outrepaired/_files/tabstrip.htm&#10;</xsl:text>
    <xsl:text>COPY_CMD . copy (stylesheet.css) to (outrepaired/_files/stylesheet.css)&#10;</xsl:text>
    <xsl:for-each select="$questions">
      <xsl:if test="normalize-space(@file) != ''">
        <xsl:value-of select="concat('COPY_CMD ', @id, '.  copy  (', @desktopImage, ')  to  (outrepaired/_files/', @file, ')&#10;')"/>
      </xsl:if>
      <xsl:if test="normalize-space(@cFile) != ''">
        <xsl:value-of select="concat('COPY_CMD ', @id, '.  copy  (', @chartImage, ')  to  (outrepaired/_files/', @cFile, ')&#10;')"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
